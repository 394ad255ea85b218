// The physics side of the engine: trigger reports between any two body types, collisions, springs,
// followers and the mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"

namespace lv {
namespace {

using test::TestWorld;

// Tallies what its object is told. Keys join the event and the other object's name, as in "enter
// zone", and reading a missing key through operator[] gives 0, so a test can expect 0 for an event
// that did not come. Collisions are stored as copies and outlast the callback.
struct ContactLog : ComponentOf<ContactLog> {
    std::map<std::string, int> counts;
    std::vector<Collision> hits;
    void onTriggerEnter(Shape& o) override { ++counts["enter " + o.object().name()]; }
    void onTriggerStay(Shape& o) override { ++counts["stay " + o.object().name()]; }
    void onTriggerExit(Shape& o) override { ++counts["exit " + o.object().name()]; }
    void onCollisionEnter(const Collision& c) override { hits.push_back(c); }
};

// Static stands for an object with no Body at all, so the setup adds a component just for the
// other two values.
enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Kind mover;  // the object that moves through the zone
    Kind zone;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairs : public ::testing::TestWithParam<PairCase> {};

// The mover slides through a trigger zone and out again; both sides hear begin, stays and end once.
TEST_P(TriggerPairs, BeginStayAndEndReachBothSides) {
    const PairCase pc = GetParam();
    TestWorld w;
    ContactLog* moverLog = nullptr;
    ContactLog* zoneLog = nullptr;
    GameObject* mover = nullptr;
    w.load([&](Scene& s) {
        // Without gravity a dynamic zone stays where it is and a dynamic mover keeps to y = 0, so
        // the same path serves the five pairs.
        s.physics().setGravity({0, 0});
        auto& zone = s.create("zone");
        if (pc.zone != Kind::Static) zone.add<Body>().type = pc.zone == Kind::Kinematic ? BodyType::Kinematic : BodyType::Dynamic;
        auto& box = zone.add<BoxShape>();
        box.isTrigger = true;
        box.size = {1, 1};
        zoneLog = &zone.add<ContactLog>();
        mover = &s.create("mover");
        mover->setPosition(Vec2{-3, 0});
        if (pc.mover != Kind::Static)
            mover->add<Body>().type = pc.mover == Kind::Kinematic ? BodyType::Kinematic : BodyType::Dynamic;
        mover->add<CircleShape>().radius = 0.2f;
        moverLog = &mover->add<ContactLog>();
    });
    // A static mover is carried by its transform; bodies move by velocity.
    for (int i = 0; i < 240; ++i) {
        // The transform path advances 6 / 240 = 0.025 a frame and ends at x = 2.975. The circle
        // overlaps the box while x lies between -0.7 and 0.7 (half of 1 plus the radius 0.2),
        // about 56 frames, well above the 10 stays asked for below.
        if (pc.mover == Kind::Static)
            mover->setPosition(Vec2{-3.0f + 6.0f * i / 240.0f, 0});
        else
            mover->body()->setVelocity({1.5f, 0});
        w.frames(1);
    }
    // The zone is left behind at x = 0.7. Stopping here when the mover fell short keeps a missing
    // exit from being mistaken for a lost report.
    ASSERT_GT(mover->position().x, 2.0f);
    for (auto* log : {zoneLog, moverLog}) {
        const std::string other = log == zoneLog ? "mover" : "zone";
        EXPECT_EQ(log->counts["enter " + other], 1) << pc.name;
        EXPECT_EQ(log->counts["exit " + other], 1) << pc.name;
        EXPECT_GT(log->counts["stay " + other], 10) << pc.name;
    }
}

// The case names hold spaces and commas, which GoogleTest does not accept in test names, so the
// index names the test and the text appears in failure messages.
INSTANTIATE_TEST_SUITE_P(AnyBodies, TriggerPairs,
                         ::testing::Values(PairCase{"static mover, kinematic zone", Kind::Static, Kind::Kinematic},
                                           PairCase{"kinematic mover, static zone", Kind::Kinematic, Kind::Static},
                                           PairCase{"kinematic mover, dynamic zone", Kind::Kinematic, Kind::Dynamic},
                                           PairCase{"dynamic mover, static zone", Kind::Dynamic, Kind::Static},
                                           PairCase{"static mover, static zone", Kind::Static, Kind::Static}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(EnginePhysics, ShapesOfOneOwnerNeverMeetAndDisabledShapesEndTheirPairs) {
    TestWorld w;
    ContactLog* zoneLog = nullptr;
    GameObject* ball = nullptr;
    w.load([&](Scene& s) {
        auto& wall = s.create("wall");
        wall.add<BoxShape>().size = {2, 2};
        // The checker is a child without a Body and sits inside the wall's 2 by 2 box. The two
        // shapes overlap from the start, and just their common owner keeps them from being
        // reported.
        auto& checker = s.create("checker", &wall);
        checker.add<BoxShape>().isTrigger = true;
        zoneLog = &checker.add<ContactLog>();
        ball = &s.create("ball");
        ball->setPosition(Vec2{0.5f, 0});
        ball->add<CircleShape>().isTrigger = false;
    });
    w.frames(2);
    EXPECT_EQ(zoneLog->counts["enter wall"], 0) << "a wall's own checker area is part of the wall";
    EXPECT_EQ(zoneLog->counts["enter ball"], 1);
    // The ball has not moved and still lies over the checker, so the exit can come from the switch
    // alone.
    ball->get<CircleShape>()->setEnabled(false);
    w.frames(2);
    EXPECT_EQ(zoneLog->counts["exit ball"], 1);
}

TEST(EnginePhysics, CollisionBeginCarriesPointsAndNormalsTowardsEachSide) {
    TestWorld w;
    ContactLog* ballLog = nullptr;
    ContactLog* floorLog = nullptr;
    w.load([&](Scene& s) {
        auto& floor = s.create("floor");
        // Centred on the origin and 1 high, the floor has its top at y = 0.5, which is where the
        // contact point is expected further down.
        floor.add<BoxShape>().size = {10, 1};
        floorLog = &floor.add<ContactLog>();
        auto& ball = s.create("ball");
        ball.setPosition(Vec2{0, 2});
        ball.add<Body>();
        ball.add<CircleShape>().radius = 0.25f;
        ballLog = &ball.add<ContactLog>();
    });
    ASSERT_TRUE(w.until([&] { return !ballLog->hits.empty(); }, 120));
    // Both sides must have heard of the hit by the time the ball has; the wait above watches the
    // ball's log alone.
    ASSERT_EQ(floorLog->hits.size(), 1u);
    // This refers into the vector, so it must not be read once more frames have run: another hit
    // could make the vector move its elements.
    const Collision& c = ballLog->hits[0];
    EXPECT_EQ(c.other->name(), "floor");
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3) << "the ball's normal points up, away from the floor";
    EXPECT_NEAR(floorLog->hits[0].contacts[0].normal.y, -1.0f, 1e-3);
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    w.frames(30);
    EXPECT_EQ(ballLog->hits.size(), 1u) << "a resting contact begins once";
}

TEST(EnginePhysics, ForceForOneStepActsOnlyDuringTheNextStep) {
    TestWorld w;
    Body* b = nullptr;
    w.load([&](Scene& s) {
        auto& o = s.create("o");
        b = &o.add<Body>();
        // With no gravity the force is the one source of velocity, so the final speed measures it
        // directly.
        b->gravityScale = 0;
        b->mass = 2.0f;
        o.add<CircleShape>();
    });
    w.frames(1);
    b->addForce({0, 300});
    w.frames(10);
    // 300 / 2 is an acceleration of 150, and over one step of 0.02 s that gives 3. A force that
    // stayed on would add another 3 at each further step of the ten frames.
    EXPECT_NEAR(b->velocity().y, 300.0f * 0.02f / 2.0f, 1e-3);
}

TEST(EnginePhysics, SpringPullsOntoTheConnectedBodyAndLetsGoWhenDisabled) {
    TestWorld w;
    Body* ball = nullptr;
    SpringJoint* spring = nullptr;
    w.load([&](Scene& s) {
        auto& anchor = s.create("anchor");
        anchor.setPosition(Vec2{0, 0});
        auto& ab = anchor.add<Body>();
        // A kinematic anchor is not moved by the spring's pull, so the ball does the travelling.
        // It has no shape either, so the ball can come to rest right on top of it.
        ab.type = BodyType::Kinematic;
        auto& o = s.create("ball");
        o.setPosition(Vec2{0, -1});
        ball = &o.add<Body>();
        ball->gravityScale = 0;
        o.add<CircleShape>().radius = 0.25f;
        spring = &o.add<SpringJoint>();
        spring->connectedBody = &ab;
        spring->frequency = 3;
        // A ratio of 1 is critical damping: the ball settles without swinging past, and two
        // seconds at a frequency of 3 leave it within the tolerance.
        spring->dampingRatio = 1.0f;
    });
    w.seconds(2.0f);
    EXPECT_NEAR(ball->position().y, 0.0f, 0.02f);
    spring->setEnabled(false);
    // Set after the spring is off, from rest near y = 0. Free flight covers 5 * 0.5 = 2.5; a
    // spring still pulling would hold the ball well short of that.
    ball->setVelocity({0, 5});
    w.seconds(0.5f);
    EXPECT_NEAR(ball->position().y, 2.5f, 0.1f);
}

// The anchor a spring last pulled towards may be destroyed before the spring is used again (a slingshot cleaned up
// below the view): the spring then pulls towards nothing, in frames of one tick or several.
TEST(EnginePhysics, ASpringWhoseAnchorIsDestroyedPullsNoMore) {
    // Against a step of 0.02 s, the first length is shorter than a step, the second spans two and
    // the last five.
    for (float dt : {1.0f / 60.0f, 0.04f, 0.1f}) {
        TestWorld w;
        w.dt = dt;
        GameObject* anchor = nullptr;
        Body* ball = nullptr;
        SpringJoint* spring = nullptr;
        w.load([&](Scene& s) {
            s.physics().setGravity({0, 0});
            anchor = &s.create("anchor");
            anchor->setPosition(Vec2{0, -5});
            auto& ab = anchor->add<Body>();
            ab.type = BodyType::Kinematic;
            auto& o = s.create("ball");
            ball = &o.add<Body>();
            o.add<CircleShape>().radius = 0.25f;
            spring = &o.add<SpringJoint>();
            spring->connectedBody = &ab;
            // The spring goes off with its connection still set, so it is idle when the anchor
            // goes and meets the loss when it is switched on again.
            spring->setEnabled(false);
        });
        w.frames(1);
        w.s().destroy(*anchor);
        w.frames(1);
        spring->setEnabled(true);
        w.frames(10);
        // The connection is looked up through the scene, so a destroyed body comes back as nothing
        // rather than as a dangling pointer.
        EXPECT_FALSE(spring->connectedBody.get(w.s())) << dt;
        // Compared exactly, not nearly: the ball starts at rest at the origin with no gravity, so
        // even a slight pull would show.
        EXPECT_EQ(ball->velocity(), (Vec2{0.0f, 0.0f})) << dt;
        EXPECT_EQ(ball->position(), (Vec2{0.0f, 0.0f})) << dt;
    }
}

TEST(EnginePhysics, KinematicChildRidesWithItsParentAndKeepsItsPlaceWhenSwitched) {
    TestWorld w;
    GameObject* spike = nullptr;
    GameObject* ball = nullptr;
    w.load([&](Scene& s) {
        s.physics().setGravity({0, 0});
        spike = &s.create("spike");
        auto& sb = spike->add<Body>();
        sb.type = BodyType::Kinematic;
        ball = &s.create("ball");
        ball->setPosition(Vec2{1, 0});
        ball->add<Body>();
        ball->add<CircleShape>();
    });
    w.frames(1);
    // The ball is already simulated as a dynamic body of its own here. Neither the new parent nor
    // the switch to kinematic may shift its world position, which is checked before another frame
    // runs.
    ball->setParent(spike);
    ball->body()->setKinematic(true);
    EXPECT_NEAR(ball->position().x, 1.0f, 1e-5);
    spike->body()->setVelocity({0, 2});
    w.seconds(1.0f);
    EXPECT_NEAR(spike->position().y, 2.0f, 0.05f);
    // The tolerance is much tighter than the one for the spike's own travel, because the ball must
    // follow the spike's actual position, not merely cover a similar distance.
    EXPECT_NEAR(ball->position().y, spike->position().y, 1e-4) << "the stuck ball rides with the spike";
    EXPECT_NEAR(ball->position().x, 1.0f, 1e-4);
}

TEST(EnginePhysics, MirroredObjectsFlipTheirShapesAndChildren) {
    TestWorld w;
    GameObject* wall = nullptr;
    w.load([&](Scene& s) {
        wall = &s.create("wall");
        auto& box = wall->add<BoxShape>();
        box.size = {2, 0.5f};
        box.offset = {1, 0};  // reaches to +x from the origin
        s.create("tip", wall).setLocalPosition({2, 0, 0});
    });
    wall->setLocalScale({0.5f, 1});
    wall->setPosition(Vec2{3, 0});
    // The box spans 0 to 2 locally, 0 to 1 after scaling, and -1 to 0 once mirrored, so at x = 3
    // it reaches from 2 to 3. The child at local 2 lands likewise at 3 - 2 * 0.5 = 2.
    wall->setLocalMirrored(true);
    w.frames(1);
    const Rect r = wall->get<BoxShape>()->worldBounds();
    EXPECT_NEAR(r.min.x, 2.0f, 1e-4);
    EXPECT_NEAR(r.max.x, 3.0f, 1e-4);
    EXPECT_NEAR(wall->child(0)->position().x, 2.0f, 1e-4);
}

// The same seed and the same input replay the same run.
TEST(EnginePhysics, SeededRunReplaysExactly) {
    // Each call builds its own world, so nothing but the seed can make two runs differ.
    auto run = [](std::uint64_t seed) {
        TestWorld w(seed);
        std::vector<float> trace;
        struct Rain : ComponentOf<Rain> {
            GameObject* drop = nullptr;
            void update() override {
                // Place and speed both come from the scene's generator, so the number and order of
                // these draws are part of what a replay must repeat.
                if (scene().time().frameCount % 5 == 0) {
                    auto& d = scene().spawn(*drop, {scene().random().rangeFloat(-2, 2), 5, 0});
                    d.body()->setVelocity({scene().random().rangeFloat(-1, 1), 0});
                }
            }
        };
        w.load([&](Scene& s) {
            auto& floor = s.create("floor");
            floor.add<BoxShape>().size = {20, 1};
            auto& drop = s.createTemplate("drop");
            drop.add<Body>();
            drop.add<CircleShape>().radius = 0.2f;
            s.create("rain").add<Rain>().drop = &drop;
        });
        for (int i = 0; i < 300; ++i) {
            w.frames(1);
            // Samples fall after frames 50, 100 and so on to 300, six in all. Drops resting on the
            // floor or on one another are included, so contact handling has to repeat as well.
            if (i % 50 == 49)
                for (auto* o : w.s().activeObjects())
                    if (o->body()) trace.push_back(o->position().x), trace.push_back(o->position().y);
        }
        return trace;
    };
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_FALSE(a.empty());
    // The floats are compared exactly, since a small drift would already break a replay. The third
    // run then shows that the seed really reaches the result.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

TEST(EnginePhysics, AShapeTurnedIntoATriggerInPlayBecomesOne) {
    test::TestWorld w;
    ContactLog* zoneLog = nullptr;
    CircleShape* zone = nullptr;
    w.load([&](Scene& s) {
        s.physics().setGravity({0, 0});
        auto& o = s.create("ball");
        o.setPosition(Vec2{0.2f, 0});
        o.add<Body>();
        o.add<CircleShape>().radius = 0.25f;
    });
    w.frames(1);
    auto& z = w.s().create("zone");
    zone = &z.add<CircleShape>();
    zoneLog = &z.add<ContactLog>();
    // The shape was added to a running scene as a solid one and gets the flag afterwards, with no
    // frame in between. The ball already overlaps it, so the enter has to come without any
    // movement.
    zone->isTrigger = true;
    w.frames(2);
    EXPECT_EQ(zoneLog->counts["enter ball"], 1);
    EXPECT_TRUE(zoneLog->hits.empty()) << "a trigger does not push";
}

// What each shape is told it touches, from its enters and exits.
struct Touching : ComponentOf<Touching> {
    std::set<std::string> now;
    void onTriggerEnter(Shape& o) override { EXPECT_TRUE(now.insert(o.object().name()).second) << "entered twice"; }
    void onTriggerExit(Shape& o) override { EXPECT_EQ(now.erase(o.object().name()), 1u) << "left without entering"; }
};

// Overlaps are kept step to step and only worked out again for what moved, so shapes that creep, jump far,
// switch off and on and come and go must still be told exactly what they overlap, as a plain test of every
// pair says.
TEST(EnginePhysics, TriggerReportsMatchEveryOverlapWhileShapesCreepJumpAndSwitch) {
    test::TestWorld w;
    // Each frame's moves are then simulated by the time it ends, and the sets can be compared
    // after every frame.
    w.dt = kPhysicsStep;  // one step a frame
    constexpr int kShapes = 40;
    // Two circles touch at 0.46. The nearest distances on the grid are 0.447 (4 by 2 tenths) and
    // 0.5, so rounding cannot tip a pair to the other side.
    constexpr float kRadius = 0.23f;  // on a grid of tenths, never a hair from touching
    std::vector<GameObject*> objects;
    w.load([&](Scene& s) {
        s.physics().setGravity({0, 0});
        for (int i = 0; i < kShapes; ++i) {
            auto& o = s.create("s" + std::to_string(i));
            o.setPosition(Vec2{0.1f * (i % 7), 0.1f * (i / 7)});
            auto& c = o.add<CircleShape>();
            c.radius = kRadius;
            // Half are triggers and half are solid, which gives pairs of two triggers, mixed
            // pairs, and solid pairs that must report nothing.
            c.isTrigger = i % 2 == 0;
            o.add<Touching>();
            objects.push_back(&o);
        }
    });
    std::mt19937 rnd(5);
    // A plain remainder gives the same sequence with any standard library, which the library's own
    // distributions do not promise.
    auto roll = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
    // Positions in tenths, kept as whole numbers in floats so that repeated moves add no rounding
    // error. The expected overlaps are computed from these, not read back from the objects.
    std::vector<Vec2> grid(kShapes);
    for (int i = 0; i < kShapes; ++i) grid[i] = {static_cast<float>(i % 7), static_cast<float>(i / 7)};
    for (int step = 0; step < 300; ++step) {
        for (int i = 0; i < kShapes; ++i) {
            // Of twenty outcomes, eight creep, one jumps, one switches the shape and ten leave it
            // alone, so many pairs persist from step to step.
            const int what = roll(20);
            if (what < 8) {
                grid[i] += Vec2{static_cast<float>(roll(3) - 1), static_cast<float>(roll(3) - 1)};  // creeps
            } else if (what == 8) {
                grid[i] += Vec2{static_cast<float>(roll(81) - 40), static_cast<float>(roll(81) - 40)};  // jumps
            } else if (what == 9) {
                auto* c = objects[i]->get<CircleShape>();
                c->setEnabled(!c->enabled());
            }
            // The bounds keep the shapes within 4 units of the origin, close enough to go on
            // meeting.
            grid[i] = {std::clamp(grid[i].x, -40.0f, 40.0f), std::clamp(grid[i].y, -40.0f, 40.0f)};
            objects[i]->setPosition(grid[i] * 0.1f);
        }
        w.frames(1);
        for (int i = 0; i < kShapes; ++i) {
            std::set<std::string> expected;
            const auto* a = objects[i]->get<CircleShape>();
            // A disabled shape skips the loop and expects an empty set, so it must have been told
            // of an exit for whatever it touched before.
            for (int j = 0; j < kShapes && a->enabled(); ++j) {
                const auto* b = objects[j]->get<CircleShape>();
                if (j == i || !b->enabled() || (!a->isTrigger && !b->isTrigger)) continue;
                if (distance(grid[i], grid[j]) * 0.1f < 2 * kRadius) expected.insert(objects[j]->name());
            }
            // Stops at the first mismatch, because a missed report would stay in the set and fail
            // the later steps too.
            ASSERT_EQ(objects[i]->get<Touching>()->now, expected) << objects[i]->name() << " at step " << step;
        }
    }
}

}  // namespace
}  // namespace lv
