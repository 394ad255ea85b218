// What a course slingshot carries: the one roll by level, plain slingshots before the run's first catch, the
// bombs and the orbiting spike, the sideways motion with its limits and its stop at a catch.
#include <gtest/gtest.h>

#include <map>

#include "course/ObjectSpawner.h"
#include "hazards/BombScript.h"
#include "hazards/SpikeSpinner.h"
#include "platform/Physics.h"
#include "run/BallWorld.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using Kind = ObjectSpawner::Kind;

TEST(ObjectSpawner, TheRollSelectsByLevelAndASlingshotThatMayNotMoveGetsTheSpike) {
    struct Band {
        int level;
        bool canMove;
        int from, to;  // rolls, both included
        Kind kind;
    };
    const Band bands[] = {
        {0, true, 0, 4, Kind::Bomb},
        {0, true, 5, 9, Kind::Moving},
        {0, true, 10, 14, Kind::OrbitingSpike},
        {0, true, 15, 100, Kind::Plain},
        {5, true, 0, 14, Kind::Bomb},
        {5, true, 15, 29, Kind::Moving},
        {5, true, 30, 44, Kind::OrbitingSpike},
        {5, true, 45, 100, Kind::Plain},
        {0, false, 0, 4, Kind::Bomb},
        {0, false, 5, 14, Kind::OrbitingSpike},
        {0, false, 15, 100, Kind::Plain},
        {5, false, 15, 44, Kind::OrbitingSpike},
        {2, true, 10, 19, Kind::Moving},
        {3, false, 10, 29, Kind::OrbitingSpike},
    };
    for (const Band& b : bands)
        for (int r = b.from; r <= b.to; ++r)
            EXPECT_EQ(ObjectSpawner::outcome(r, b.level, b.canMove), b.kind)
                << "roll " << r << " at level " << b.level << (b.canMove ? "" : " that may not move");
}

struct SpawnerWorld : test::BallWorld {
    // One frame in, so the screen's start has reset the height band before a test sets it.
    SpawnerWorld() { w.frames(1); }
    GameObject& slingshot(Vec3 at) { return s().spawn(*parts.slingshotTemplate, at); }
    static ObjectSpawner& spawner(GameObject& o) { return *o.get<ObjectSpawner>(); }
    // A slingshot whose spawner rolled nothing, made to slide by hand.
    static ObjectSpawner& slide(GameObject& o, int speed, int direction) {
        ObjectSpawner& sp = spawner(o);
        sp.slideForTests(speed, direction);
        return sp;
    }
};

// Many slingshots started in a run: each is what its own roll selects, and every kind comes up.
TEST(ObjectSpawner, EverySlingshotOfARunIsWhatItsRollSelects) {
    for (int band : {1, 6}) {
        SpawnerWorld f;
        f.w.state().ball(KeysForTools::ball()).started = true;
        f.w.state().gameUI(KeysForTools::gameUI()).height = band;
        const int level = f.w.state().gameUI().levelIndex();
        std::vector<GameObject*> made;
        for (int i = 0; i < 300; ++i) made.push_back(&f.slingshot({0.0f, 10.0f + 4.0f * static_cast<float>(i), 0.0f}));
        f.w.frames(1);
        std::map<Kind, int> seen;
        for (GameObject* o : made) {
            const ObjectSpawner& sp = SpawnerWorld::spawner(*o);
            const Kind kind = ObjectSpawner::outcome(sp.roll(), level, sp.wiring.canMove);
            ++seen[kind];
            EXPECT_EQ(sp.level(), level);
            EXPECT_EQ(sp.moving(), kind == Kind::Moving);
            EXPECT_EQ(o->get<BombScript>() != nullptr, kind == Kind::Bomb);
            EXPECT_EQ(sp.orbitingSpike() != 0, kind == Kind::OrbitingSpike);
            if (kind == Kind::Bomb) {
                EXPECT_EQ(sp.bombs()[0]->parent(), sp.wiring.ArmLeft);
                EXPECT_EQ(sp.bombs()[1]->parent(), sp.wiring.ArmRight);
                EXPECT_EQ(sp.bombs()[1]->position(), sp.wiring.ArmRight->position());
                EXPECT_EQ(o->get<BombScript>()->wiring.Flash, sp.bombs());
            }
            // The speed factor is drawn for every slingshot, moving or not.
            EXPECT_GE(sp.speedFactor(), level == 0 ? 20 : 30);
            EXPECT_LT(sp.speedFactor(), level == 0 ? 40 : 101);
            EXPECT_TRUE(sp.direction() == 1 || sp.direction() == -1);
        }
        EXPECT_EQ(seen.size(), 4u) << "every kind at level " << level;
    }
}

TEST(ObjectSpawner, SlingshotsBeforeTheFirstCatchArePlainAndAnInactiveSpawnerRollsNothing) {
    for (bool active : {true, false}) {
        SpawnerWorld f;
        f.w.state().ball(KeysForTools::ball()).started = !active;
        f.w.state().gameUI(KeysForTools::gameUI()).height = 6;
        f.parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = active;
        std::vector<GameObject*> made;
        for (int i = 0; i < 100; ++i) made.push_back(&f.slingshot({0.0f, 10.0f + 4.0f * static_cast<float>(i), 0.0f}));
        f.w.frames(1);
        int rolledLow = 0;
        for (GameObject* o : made) {
            const ObjectSpawner& sp = SpawnerWorld::spawner(*o);
            EXPECT_FALSE(sp.moving());
            EXPECT_EQ(o->get<BombScript>(), nullptr);
            EXPECT_EQ(sp.orbitingSpike(), 0u);
            rolledLow += sp.roll() < ObjectSpawner::SpikeProbs[5];
            if (active) {
                EXPECT_GE(sp.speedFactor(), 30);
                EXPECT_NE(sp.direction(), 0);
            } else {
                EXPECT_EQ(sp.speedFactor(), 0);
                EXPECT_EQ(sp.direction(), 0);
                EXPECT_EQ(sp.roll(), 0);
            }
        }
        if (active) {
            EXPECT_GT(rolledLow, 0) << "rolls that would have given a hazard later in the run";
        }
    }
}

TEST(ObjectSpawner, TheOrbitingSpikeWaitsASecondThenRidesWithItsSlingshotAndTurns) {
    SpawnerWorld f;
    f.parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;
    GameObject& o = f.slingshot({0.0f, 2.0f, 0.0f});
    f.w.frames(1);
    ObjectSpawner& sp = SpawnerWorld::spawner(o);
    sp.AddSpike();
    GameObject* spike = f.s().resolve(sp.orbitingSpike());
    ASSERT_NE(spike, nullptr);
    SpawnerWorld::slide(o, 50, 1);
    f.w.seconds(0.9f);
    EXPECT_EQ(spike->parent(), nullptr);
    EXPECT_FLOAT_EQ(spike->position().x, 0.0f) << "it stays where it was spawned while the slingshot moves";
    EXPECT_GT(o.position().x, 0.5f);
    f.w.seconds(0.2f);
    EXPECT_EQ(spike->parent(), &o);
    EXPECT_EQ(spike->localPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
    const SpikeSpinner& spinner = *spike->get<SpikeSpinner>();
    EXPECT_TRUE(spinner.direction() == 1 || spinner.direction() == -1);
    EXPECT_GE(spinner.speed(), 70);
    EXPECT_LT(spinner.speed(), 120);
    const float before = spike->localRotation();
    f.w.frames(50);  // one physics tick each
    EXPECT_NEAR(spike->localRotation() - before, static_cast<float>(spinner.direction() * spinner.speed()), 0.01f);
}

// The motion per physics tick: the velocity first, then the limits, so one past a limit starts back a tick later.
TEST(ObjectSpawner, AMovingSlingshotSlidesAndTurnsAtOneUnitFromEachEdge) {
    SpawnerWorld f;
    f.parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;
    GameObject& o = f.slingshot({0.0f, 2.0f, 0.0f});
    f.w.frames(1);
    ObjectSpawner& sp = SpawnerWorld::slide(o, 60, 1);
    f.w.frames(1);
    EXPECT_NEAR(o.body()->velocity().x, 60 * kPhysicsStep, 1e-5f);
    const float half = f.w.state().camera().cameraWidth / 2.0f;
    o.body()->setPosition({half - 1.0f + 0.001f, 2.0f});
    f.w.frames(1);
    EXPECT_EQ(sp.direction(), -1);
    EXPECT_GT(o.body()->velocity().x, 0.0f) << "the velocity was set before the limit turned it";
    f.w.frames(1);
    EXPECT_LT(o.body()->velocity().x, 0.0f);
    o.body()->setPosition({1.0f - half - 0.001f, 2.0f});
    f.w.frames(1);
    EXPECT_EQ(sp.direction(), 1);
}

// Catching the ball stops a moving slingshot, so the ball is not carried off; a fixed one is left as it is.
TEST(ObjectSpawner, TheCatchStopsAMovingSlingshot) {
    SpawnerWorld f;
    f.w.state().ball(KeysForTools::ball()).started = true;  // a later catch of the run
    f.parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;
    GameObject& o = f.slingshot({0.0f, 2.0f, 0.0f});
    f.w.frames(1);
    ObjectSpawner& sp = SpawnerWorld::slide(o, 20, -1);
    f.w.state().hold().letGo();
    f.freeBall({o.position().x, 1.2f}, {0.0f, 8.0f});
    ASSERT_TRUE(f.w.until([&] { return f.w.state().hold().inSlingshot(); }, 120));
    EXPECT_FALSE(sp.moving());
    EXPECT_EQ(o.body()->velocity(), (Vec2{0.0f, 0.0f}));
    const float x = o.position().x;
    f.w.seconds(0.5f);
    EXPECT_FLOAT_EQ(o.position().x, x);
}

}  // namespace
}  // namespace lv
