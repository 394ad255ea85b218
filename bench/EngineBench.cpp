// The engine's cost per physics step against a bare Box2D world holding the same bodies and sensors, both
// stepped through the same simulated time side by side, with the bare side's movers turned as the engine's are.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/Mixer.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace lv {
namespace {

// A kinematic mover goes right for a second, left for the next, and so on; both sides turn them alike.
struct MoverClock {
    float phase = 0;
    float velocity() const { return phase > 1.0f ? -1.0f : 1.0f; }
    void afterTurn() {
        if (phase > 2.0f) phase = 0;
    }
};

// A little per-object behaviour, as the game's components have.
struct Wobble : ComponentOf<Wobble> {
    MoverClock clock;
    int contacts = 0;
    void update() override { clock.phase += scene().time().deltaTime; }
    void fixedUpdate() override {
        if (Body* b = object().body(); b && b->isKinematic()) b->setVelocity({clock.velocity(), 0});
        clock.afterTurn();
    }
    void onTriggerEnter(Shape&) override { ++contacts; }
};

// Where the i-th object stands: packed in a pit (dense: every shape touches its neighbours) or spread up a
// column of the course's width at about the course's density (one object every couple of square units).
Vec2 placeOf(int i, bool spread) {
    if (spread) return {-2.4f + 1.2f * (i % 5), -18.0f + 1.6f * (i / 5)};
    return {-9.0f + (i * 7 % 18), -18.0f + (i / 18) * 0.7f};
}
float pitWidth(bool spread) {
    return spread ? 7.0f : 20.0f;
}
Vec2 pitGravity(bool spread) {
    return {0, spread ? 0.0f : -9.81f};
}
enum class Kind { Ball, Zone, Mover };  // a third each: dynamic balls, static trigger zones, kinematic trigger boxes
Kind kindOf(int i) {
    return i % 3 == 0 ? Kind::Ball : i % 3 == 1 ? Kind::Zone : Kind::Mover;
}
constexpr Vec2 kBallStart{1.0f, 0.7f};  // spread balls start moving; packed ones fall
constexpr float kBallRadius = 0.25f, kZoneSize = 0.6f, kMoverSize = 0.5f;

void buildPit(Scene& s, int n, bool spread) {
    s.physics().setGravity(pitGravity(spread));
    const float width = pitWidth(spread);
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
        switch (kindOf(i)) {
            case Kind::Ball: {
                auto& b = o.add<Body>();
                if (spread) b.setVelocity(kBallStart);
                auto& c = o.add<CircleShape>();
                c.radius = kBallRadius;
                c.restitution = 1.0f;
                break;
            }
            case Kind::Zone: {
                auto& t = o.add<BoxShape>();
                t.isTrigger = true;
                t.size = {kZoneSize, kZoneSize};
                break;
            }
            case Kind::Mover: {
                o.add<Body>().type = BodyType::Kinematic;
                auto& t = o.add<BoxShape>();
                t.isTrigger = true;
                t.size = {kMoverSize, kMoverSize};
                break;
            }
        }
    }
}

struct EngineSide {
    Services services;
    std::unique_ptr<PrefStore> store = PrefStore::inMemory();
    SoundBank bank;
    Mixer mixer{bank};
    std::unique_ptr<Scene> scene;
    EngineSide(int n, bool spread) {
        services.prefs = store.get();
        services.audio = &mixer;
        scene = std::make_unique<Scene>(services);
        scene->load([n, spread](Scene& s) { buildPit(s, n, spread); });
    }
    void step() { scene->frame({}, kPhysicsStep); }  // one frame of one physics step
};

// Box2D's sensors stand in for the engine's triggers; the listener counts their meetings as the engine's
// components do.
struct SensorCount : b2ContactListener {
    int begins = 0;
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++begins;
    }
};

struct BareSide {
    b2World world;
    SensorCount sensors;
    std::vector<b2Body*> movers;
    MoverClock clock;
    BareSide(int n, bool spread) : world(b2Vec2(pitGravity(spread).x, pitGravity(spread).y)) {
        world.SetContactListener(&sensors);
        auto staticBox = [&](float x, float y, float hx, float hy) {
            b2BodyDef d;
            d.position.Set(x, y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(hx, hy);
            b->CreateFixture(&s, 0);
        };
        const float width = pitWidth(spread);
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
            switch (kindOf(i)) {
                case Kind::Ball:
                    d.type = b2_dynamicBody;
                    if (spread) d.linearVelocity.Set(kBallStart.x, kBallStart.y);
                    c.m_radius = kBallRadius;
                    f.shape = &c;
                    f.density = 1;
                    f.friction = 0.2f;
                    f.restitution = 1.0f;
                    break;
                case Kind::Zone:
                    p.SetAsBox(kZoneSize / 2, kZoneSize / 2);
                    f.shape = &p;
                    f.isSensor = true;
                    break;
                case Kind::Mover:
                    d.type = b2_kinematicBody;
                    p.SetAsBox(kMoverSize / 2, kMoverSize / 2);
                    f.shape = &p;
                    f.isSensor = true;
                    break;
            }
            b2Body* b = world.CreateBody(&d);
            b->CreateFixture(&f);
            if (d.type == b2_kinematicBody) movers.push_back(b);
        }
    }
    void step() {
        for (b2Body* b : movers) b->SetLinearVelocity(b2Vec2(clock.velocity(), 0));
        clock.afterTurn();
        world.Step(kPhysicsStep, 8, 3);
        clock.phase += kPhysicsStep;
    }
};

constexpr int kSettleSteps = 100, kTimedSteps = 1500, kChunk = 50;  // 30 s of simulated time, in turns of 1 s

// Both sides settle, then take turns of 50 steps each until each has stepped 30 simulated seconds, so both
// see the same moments of the pit and the same machine noise; who goes first alternates from turn to turn, so
// neither always runs on the caches the other left. The ratio is the engine's time over the bare one.
void BM_EngineStepOverBare(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool spread = state.range(1) != 0;
    double engineS = 0, bareS = 0;
    int objects = 0, bodies = 0;
    for (auto _ : state) {
        EngineSide ours(n, spread);
        BareSide bare(n, spread);
        for (int i = 0; i < kSettleSteps; ++i) {
            ours.step();
            bare.step();
        }
        using Clock = std::chrono::steady_clock;
        double oursRun = 0, bareRun = 0;
        auto timed = [](auto& side) {
            const auto t0 = Clock::now();
            for (int i = 0; i < kChunk; ++i) side.step();
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        for (int done = 0, turn = 0; done < kTimedSteps; done += kChunk, ++turn) {
            if (turn % 2 == 0) {
                oursRun += timed(ours);
                bareRun += timed(bare);
            } else {
                bareRun += timed(bare);
                oursRun += timed(ours);
            }
        }
        state.SetIterationTime(oursRun);
        engineS += oursRun;
        bareS += bareRun;
        objects = static_cast<int>(ours.scene->objectCount());
        bodies = bare.world.GetBodyCount();
    }
    const double steps = static_cast<double>(state.iterations()) * kTimedSteps;
    state.counters["engine_us"] = engineS / steps * 1e6;
    state.counters["bare_us"] = bareS / steps * 1e6;
    state.counters["ratio"] = bareS > 0 ? engineS / bareS : 0.0;
    state.counters["objects"] = objects;
    state.counters["bare_bodies"] = bodies;
}
// Second argument: 1 = spread like the course, 0 = packed pit.
BENCHMARK(BM_EngineStepOverBare)
    ->ArgNames({"n", "spread"})
    ->ArgsProduct({{100, 300, 1000}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv
