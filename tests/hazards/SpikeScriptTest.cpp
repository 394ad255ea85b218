// The free spike: it goes when spawned next to a slingshot or level with a root wall, slides and turns at walls
// (once per half second) and at the sides, goes on touching a slingshot or a blocker, and never while it holds the
// dead ball.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "hazards/SpikeScript.h"
#include "hazards/SpikeTouch.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "run/BallWorld.h"
#include "shared/KeysForTools.h"
#include "shared/Tags.h"

namespace lv {
namespace {

// The template is built in the scene it will be spawned from, so each test world makes its own.
// The body is kinematic, so it moves by the velocity its script sets, and the circle is a trigger,
// so what it meets arrives through onTriggerEnter.
GameObject& spikeTemplate(Scene& s) {
    GameObject& t = s.createTemplate("Spike");
    t.setTag(tags::Spike);
    t.add<Body>().type = BodyType::Kinematic;
    auto& trigger = t.add<CircleShape>();
    trigger.isTrigger = true;
    trigger.radius = 0.3f;
    t.add<SpikeScript>();
    t.add<SpikeTouch>();
    return t;
}

// The object stays inactive until its tag, position and circle are set, so it first goes active
// complete, not untagged or at its parent's place.
GameObject& thing(Scene& s, std::string_view tag, Vec2 at, GameObject* parent = nullptr, float radius = 0.3f) {
    GameObject& o = s.create(std::string(tag), parent);
    o.setActive(false);
    o.setTag(tag);
    o.setPosition(at);
    o.add<CircleShape>().radius = radius;
    o.setActive(true);
    return o;
}

// A view 6 wide puts the sides at x -3 and 3, which the sliding tests count on. The view is static
// and outlives a test, so TearDown resets it for whatever runs next in the process.
struct SpikeTest : ::testing::Test {
    void SetUp() override { test::TestWorld::fixtureView = {6.0f, 10.0f}; }
    void TearDown() override { test::TestWorld::fixtureView = {}; }
};

TEST_F(SpikeTest, ASpikeSpawnedNextToASlingshotOrLevelWithARootWallGoes) {
    struct Case {
        const char* what;
        std::string_view tag;
        Vec2 at;
        bool withParent;
        bool stays;
    };
    // Slingshots count by straight distance, strictly under 1: 0.7 and 0.7 give about 0.99, so
    // that spike goes. Root walls count by height alone and include 1: the wall at (-2.5, 1) is
    // about 2.7 away and still removes the spike.
    const Case cases[] = {
        {"slingshot 0.99 away", tags::Slingshot, {0.99f, 0.0f}, false, false},
        {"slingshot 1 away", tags::Slingshot, {0.0f, 1.0f}, false, true},
        {"slingshot 0.7 x, 0.7 y away", tags::Slingshot, {0.7f, 0.7f}, false, false},
        {"wall exactly 1 above", tags::Wall, {-2.5f, 1.0f}, false, false},
        {"bouncy wall exactly 1 below", tags::WallBounce, {2.5f, -1.0f}, false, false},
        {"wall 1.01 above", tags::Wall, {-2.5f, 1.01f}, false, true},
        {"wall with a parent, level", tags::Wall, {-2.5f, 0.0f}, true, true},
        {"moving wall, level", tags::RectangleWall, {-2.5f, 0.0f}, false, true},
    };
    for (const Case& c : cases) {
        test::TestWorld w;
        // The id is kept instead of a pointer because the spike may be destroyed in the very first
        // frame; resolve then gives null.
        std::uint64_t spike = 0;
        w.load([&](Scene& s) {
            GameObject* parent = c.withParent ? &s.create("Holder") : nullptr;
            GameObject& o = thing(s, c.tag, c.at, parent);
            if (parent) o.setPosition(c.at);
            spike = s.spawn(spikeTemplate(s), {0.0f, 0.0f, 0.0f}).id();
        });
        w.frames(1);
        GameObject* left = w.s().resolve(spike);
        EXPECT_EQ(left != nullptr, c.stays) << c.what;
        if (left) {
            EXPECT_TRUE(left->get<SpikeScript>()->moving()) << c.what;
        }
    }
}

// One frame is run before the script is handed out, so the check made on spawning is already over.
// The pointers hold only while the spike lives; a test that may lose it must take its id first.
struct SlidingSpike {
    test::TestWorld w;
    GameObject* spike = nullptr;
    SpikeScript* script = nullptr;
    explicit SlidingSpike(Vec2 at = {0.0f, 0.0f}) {
        w.dt = kPhysicsStep;
        w.load([&](Scene& s) { spike = &s.spawn(spikeTemplate(s), {at, 0.0f}); });
        w.frames(1);
        script = spike->get<SpikeScript>();
    }
};

TEST_F(SpikeTest, ItSlidesAtItsSpeedAndTurnsBackAtHalfAUnitFromEachSide) {
    SlidingSpike f;
    SpikeScript& sp = *f.script;
    EXPECT_GE(sp.speed(), 30);
    EXPECT_LT(sp.speed(), 101);
    // The direction is fixed to the right so that the sign of the velocity is known below. The
    // speed is a whole number from 30 to 100, and the velocity is that number times the physics
    // step.
    sp.slideForTests(1, sp.speed());
    f.w.frames(1);
    EXPECT_NEAR(f.spike->body()->velocity().x, static_cast<float>(sp.speed()) * kPhysicsStep, 1e-5f);
    // The limit on the right is 3 - 0.5 = 2.5, so 2.501 is just past it. The direction flips in
    // that frame, but the body only moves back from the next one.
    f.spike->body()->setPosition({3.0f - 0.5f + 0.001f, 0.0f});
    f.w.frames(1);
    EXPECT_EQ(sp.direction(), -1);
    EXPECT_GT(f.spike->body()->velocity().x, 0.0f) << "the velocity is set before the limit turns it";
    f.w.frames(1);
    EXPECT_LT(f.spike->body()->velocity().x, 0.0f);
    f.spike->body()->setPosition({-3.0f + 0.5f - 0.001f, 0.0f});
    f.w.frames(1);
    EXPECT_EQ(sp.direction(), 1);
}

TEST_F(SpikeTest, WallsTurnItOncePerHalfSecondAndTheProbeEveryTime) {
    SlidingSpike f({0.0f, 5.0f});
    SpikeScript& sp = *f.script;
    // These stand far below the spike so that it meets none of them by itself; each touch is made
    // by calling onTriggerEnter.
    GameObject& wall = thing(f.w.s(), tags::Wall, {2.0f, -20.0f});
    GameObject& bouncy = thing(f.w.s(), tags::WallBounce, {-2.0f, -20.0f});
    GameObject& probe = thing(f.w.s(), tags::WallChecker, {0.0f, -20.0f});
    const int d = sp.direction();
    sp.onTriggerEnter(*wall.get<CircleShape>());
    EXPECT_EQ(sp.direction(), -d);
    f.w.seconds(0.3f);
    sp.onTriggerEnter(*bouncy.get<CircleShape>());
    EXPECT_EQ(sp.direction(), -d) << "a second wall within half a second does not turn it";
    sp.onTriggerEnter(*probe.get<CircleShape>());
    EXPECT_EQ(sp.direction(), d);
    sp.onTriggerEnter(*probe.get<CircleShape>());
    EXPECT_EQ(sp.direction(), -d) << "the probe turns it every time";
    // Now 0.55 seconds have passed since the wall that turned it, but only 0.25 since the ignored
    // one and the probe. The turn below shows that neither of those starts the half second again.
    f.w.seconds(0.25f);
    sp.onTriggerEnter(*wall.get<CircleShape>());
    EXPECT_EQ(sp.direction(), d);
}

TEST_F(SpikeTest, ASlidingSpikeGoesOnTouchingASlingshotOrABlocker) {
    // The coin is the counter-case: it lies in the same path and must leave the spike alone. With
    // radii of 0.3 each, the two touch once the spike has slid about 0.9 of the 1.5 units.
    for (std::string_view tag : {tags::Slingshot, tags::Blocker, tags::Coin1}) {
        SlidingSpike f;
        f.script->slideForTests(1, f.script->speed());
        thing(f.w.s(), tag, {1.5f, 0.0f});
        const std::uint64_t id = f.spike->id();
        f.w.seconds(2.0f);
        EXPECT_EQ(f.w.s().resolve(id) != nullptr, tag == tags::Coin1) << tag;
    }
}

// The dead ball sticks to the spike that killed it; sliding on into a slingshot or a blocker would take the ball,
// and the run's end with it.
TEST_F(SpikeTest, ASpikeHoldingTheDeadBallStopsAndSurvivesSlingshotsAndBlockers) {
    for (std::string_view tag : {tags::Slingshot, tags::Blocker}) {
        std::uint64_t spikeId = 0;
        test::BallWorld b([&](Scene& s, SceneParts&) {
            // Without gravity the ball rises straight from 0.2 to the spike at height 1.
            s.physics().setGravity({0.0f, 0.0f});
            spikeId = s.spawn(spikeTemplate(s), {0.0f, 1.0f, 0.0f}).id();
        });
        b.w.frames(1);
        GameObject* spike = b.s().resolve(spikeId);
        ASSERT_NE(spike, nullptr);
        SpikeScript& sp = *spike->get<SpikeScript>();
        // At the top speed of 100, a spike that failed to stop would show clearly in the position
        // compared later.
        sp.slideForTests(1, 100);
        b.freeBall({spike->position().x, 0.2f}, {0.0f, 6.0f});
        ASSERT_TRUE(b.w.until([&] { return b.w.state().ball().dead; }, 60));
        EXPECT_EQ(b.ballObject().parent(), spike);
        EXPECT_TRUE(sp.carriesBall());
        b.w.frames(2);
        const float x = spike->position().x;
        // The centres are 0.2 apart and the radii add up to 0.6, so the two overlap for the whole
        // second that follows.
        thing(b.s(), tag, {x + 0.2f, 1.0f});  // laid right over it
        b.w.seconds(1.0f);
        ASSERT_NE(b.s().resolve(spikeId), nullptr) << tag;
        EXPECT_FLOAT_EQ(spike->position().x, x) << "it no longer slides";
        EXPECT_EQ(b.ballObject().parent(), spike);
        EXPECT_FALSE(b.ballObject().isMarkedForDestroy());
    }
}

}  // namespace
}  // namespace lv
