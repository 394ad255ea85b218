// The engine's cost per frame against a bare Box2D world of the same bodies stepped alone.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "platform/Mixer.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"

namespace lv {
namespace {

// A little per-object behaviour, as the game's components have.
struct Wobble : ComponentOf<Wobble> {
    float phase = 0;
    int contacts = 0;
    void update() override { phase += scene().time().deltaTime; }
    void fixedUpdate() override {
        if (Body* b = object().body(); b && b->isKinematic()) b->setVelocity({phase > 1.0f ? -1.0f : 1.0f, 0});
        if (phase > 2.0f) phase = 0;
    }
    void onTriggerEnter(Shape&) override { ++contacts; }
};

// Where the i-th object stands: packed in a pit (dense: every shape touches its neighbours) or spread up a
// column of the course's width at about the course's density (one object every couple of square units).
Vec2 placeOf(int i, bool spread) {
    if (spread) return {-2.4f + 1.2f * (i % 5), -18.0f + 1.6f * (i / 5)};
    return {-9.0f + (i * 7 % 18), -18.0f + (i / 18) * 0.7f};
}

// A third each: dynamic balls, static trigger zones, kinematic movers with trigger boxes, between walls.
void buildPit(Scene& s, int n, bool spread) {
    s.physics().setGravity({0, spread ? 0.0f : -9.81f});
    const float width = spread ? 7.0f : 20.0f;
    for (float x : {-width / 2, width / 2}) {
        auto& wall = s.create("wall");
        wall.setPosition(Vec2{x, 0});
        wall.add<BoxShape>().size = {0.5f, 200};
    }
    auto& floor = s.create("floor");
    floor.setPosition(Vec2{0, -20});
    floor.add<BoxShape>().size = {width, 0.5f};
    for (int i = 0; i < n; ++i) {
        auto& o = s.create("thing");
        o.setPosition(placeOf(i, spread));
        o.add<Wobble>();
        switch (i % 3) {
            case 0: {
                auto& b = o.add<Body>();
                if (spread) b.setVelocity({1.0f, 0.7f});
                auto& c = o.add<CircleShape>();
                c.radius = 0.25f;
                c.restitution = 1.0f;
                break;
            }
            case 1: {
                auto& t = o.add<BoxShape>();
                t.isTrigger = true;
                t.size = {0.6f, 0.6f};
                break;
            }
            default: {
                o.add<Body>().type = BodyType::Kinematic;
                auto& t = o.add<BoxShape>();
                t.isTrigger = true;
                t.size = {0.5f, 0.5f};
                break;
            }
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool spread = state.range(1) != 0;
    Services services;
    auto store = PrefStore::inMemory();
    SoundBank bank;
    Mixer mixer(bank);
    services.prefs = store.get();
    services.audio = &mixer;
    Scene scene(services);
    scene.load([n, spread](Scene& s) { buildPit(s, n, spread); });
    for (int i = 0; i < 100; ++i) scene.frame({}, 0.02f);  // settle
    for (auto _ : state) scene.frame({}, 0.02f);           // one physics step a frame
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
// Second argument: 1 = spread like the course, 0 = packed pit.
BENCHMARK(BM_EngineFrame)->ArgsProduct({{100, 300, 1000}, {1, 0}})->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool spread = state.range(1) != 0;
    b2World world(b2Vec2(0, spread ? 0.0f : -9.81f));
    auto staticBox = [&](float x, float y, float hx, float hy) {
        b2BodyDef d;
        d.position.Set(x, y);
        b2Body* b = world.CreateBody(&d);
        b2PolygonShape s;
        s.SetAsBox(hx, hy);
        b->CreateFixture(&s, 0);
    };
    const float width = spread ? 7.0f : 20.0f;
    staticBox(-width / 2, 0, 0.25f, 100);
    staticBox(width / 2, 0, 0.25f, 100);
    staticBox(0, -20, width / 2, 0.25f);
    for (int i = 0; i < n; ++i) {
        const Vec2 at = placeOf(i, spread);
        b2BodyDef d;
        d.position.Set(at.x, at.y);
        b2FixtureDef f;
        b2CircleShape c;
        b2PolygonShape p;
        switch (i % 3) {
            case 0:
                d.type = b2_dynamicBody;
                if (spread) d.linearVelocity.Set(1.0f, 0.7f);
                c.m_radius = 0.25f;
                f.shape = &c;
                f.density = 1;
                f.restitution = 1.0f;
                break;
            case 1:
                p.SetAsBox(0.3f, 0.3f);
                f.shape = &p;
                f.isSensor = true;
                break;
            default:
                d.type = b2_kinematicBody;
                d.linearVelocity.Set(1, 0);
                p.SetAsBox(0.25f, 0.25f);
                f.shape = &p;
                f.isSensor = true;
                break;
        }
        world.CreateBody(&d)->CreateFixture(&f);
    }
    for (int i = 0; i < 100; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_BareBox2D)->ArgsProduct({{100, 300, 1000}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv
