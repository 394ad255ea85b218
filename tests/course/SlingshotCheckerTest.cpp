// The placement check: a fixed slingshot is pushed out of a wall's areas for a second and then destroys a wall that
// still overlaps it; a laser's area pushes it for good and is never destroyed, and moves it off the beam's line;
// the edge clamp; a moving slingshot is turned by walls at most once per half second.
#include <gtest/gtest.h>

#include "course/ObjectSpawner.h"
#include "course/SlingshotChecker.h"
#include "course/WallScript.h"
#include "hazards/LaserScript.h"
#include "platform/Physics.h"
#include "run/BallWorld.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {
namespace {

struct CheckerWorld : test::BallWorld {
    GameObject* sling = nullptr;
    SlingshotChecker* checker = nullptr;

    explicit CheckerWorld(Vec2 at = {0.0f, 3.0f}) {
        w.frames(1);
        parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;
        sling = &s().spawn(*parts.slingshotTemplate, Vec3{at, 0.0f});
        checker = sling->getInChildren<SlingshotChecker>();
    }
    // A wall or laser standing still, facing `facing`, with an area tagged `tag` over the slingshot. Its own
    // script is stored off, so it stays where the test puts it.
    GameObject& area(std::string_view tag, int facing, Vec2 at) {
        GameObject& owner = s().create("Owner");
        owner.setActive(false);
        if (tag == tags::Checker3) {
            auto& laser = owner.add<LaserScript>();
            laser.face(facing);
            laser.setEnabled(false);
        } else {
            auto& wall = owner.add<WallScript>();
            wall.face(facing);
            wall.setEnabled(false);
        }
        owner.setPosition(at);
        GameObject& a = s().create(std::string(tag), &owner);
        a.setTag(tag);
        a.setLocalPosition({0.0f, 0.0f, 0.0f});
        auto& box = a.add<BoxShape>();
        box.isTrigger = true;
        box.size = {1.0f, 1.0f};
        owner.setActive(true);
        return owner;
    }
    float x() const { return sling->position().x; }
};

TEST(SlingshotChecker, AWallsAreaPushesForASecondThenTheWallStillOverlappingIsDestroyed) {
    struct Case {
        std::string_view tag;
        float firstPush;
    };
    for (const Case c : {Case{tags::Checker, 0.5f}, Case{tags::Checker2, 0.2f}}) {
        CheckerWorld f;
        f.w.frames(1);
        const float x0 = f.x();
        // A wide area, so the pushes cannot take the slingshot out of it within the second.
        GameObject& wall = f.area(c.tag, 1, {0.0f, 3.0f});
        wall.getInChildren<BoxShape>()->size = {40.0f, 1.0f};
        f.w.frames(1);
        EXPECT_NEAR(f.x() - x0, c.firstPush, 1e-5f) << c.tag;
        EXPECT_FALSE(f.checker->beforeFirstContact());
        f.w.frames(1);
        const float step = f.x() - x0 - c.firstPush;
        if (c.tag == tags::Checker) {
            EXPECT_GE(step, 0.5f - 1e-5f);
            EXPECT_LE(step, 1.5f + 1e-5f);
        } else {
            EXPECT_NEAR(step, 0.5f, 1e-5f);
        }
        // The slingshot reaches the clamp and is put back there; the wall is destroyed a second on.
        const std::uint64_t id = wall.id();
        f.w.seconds(0.9f);
        EXPECT_NE(f.s().resolve(id), nullptr) << c.tag;
        EXPECT_TRUE(f.checker->checkingWalls());
        f.w.seconds(0.15f);
        EXPECT_FALSE(f.checker->checkingWalls());
        EXPECT_EQ(f.s().resolve(id), nullptr) << c.tag << ": destroyed once the pushing second is over";
    }
}

TEST(SlingshotChecker, ALaserIsNeverDestroyedAndMovesTheSlingshotOffItsLine) {
    CheckerWorld f;
    f.w.frames(1);
    const float x0 = f.x();
    GameObject& laser = f.area(tags::Checker3, -1, {0.0f, 3.2f});
    f.w.frames(1);
    EXPECT_NEAR(f.x() - x0, -0.5f, 1e-5f);
    EXPECT_LT(f.sling->position().y, 3.0f) << "it steps away from the line, here downward";
    f.w.seconds(2.0f);
    EXPECT_NE(f.s().resolve(laser.id()), nullptr);
    // Out of the laser's area: its trigger (0.8 high) and the area (1 high) no longer overlap.
    EXPECT_LE(f.sling->position().y, 3.2f - 0.9f + 1e-4f);
}

// Two lasers from opposite sides, less than their areas' height apart, with the slingshot between their lines: each
// would step it away from its own line, back onto the other's. It leaves both.
TEST(SlingshotChecker, BetweenTwoLasersCloseTogetherTheSlingshotLeavesBothLines) {
    for (const float below : {2.55f, 2.75f}) {
        CheckerWorld f;
        f.w.frames(1);
        f.area(tags::Checker3, 1, {0.0f, below});
        f.area(tags::Checker3, -1, {0.0f, below + 0.93f});
        f.w.seconds(2.0f);
        const float y = f.sling->position().y;
        // Its trigger (0.8 high) clear of both areas (1 high).
        EXPECT_TRUE(y <= below - 0.9f + 1e-4f || y >= below + 0.93f + 0.9f - 1e-4f) << "at " << y << ", lasers at " << below;
    }
}

TEST(SlingshotChecker, TheClampPutsASlingshotNearAnEdgeBackOneFromIt) {
    const float half = 10.0f * 540.0f / 960.0f / 2.0f;
    struct Case {
        float x;
        float after;
    };
    for (const Case c : {Case{half - 0.49f, half - 1.0f}, Case{half - 0.5f, half - 0.5f}, Case{0.51f - half, 0.51f - half},
                         Case{0.4f - half, 1.0f - half}, Case{0.0f, 0.0f}}) {
        CheckerWorld f({c.x, 3.0f});
        f.w.frames(2);
        EXPECT_NEAR(f.x(), c.after, 1e-5f) << "from " << c.x;
        EXPECT_TRUE(f.checker->beforeFirstContact()) << "no contact, no check";
    }
}

TEST(SlingshotChecker, AMovingSlingshotTurnsAtMostOncePerHalfSecondAndSparesWallsForFiveSeconds) {
    CheckerWorld f;
    f.w.frames(1);
    ObjectSpawner& sp = *f.sling->get<ObjectSpawner>();
    sp.slideForTests(10, -1);
    // A wall area that comes and goes: each time it is switched back on it is a new contact.
    GameObject& wall = f.area(tags::Checker, 1, {0.0f, 3.0f});
    const std::uint64_t wallId = wall.id();  // the wall itself is freed once destroyed
    wall.getInChildren<BoxShape>()->size = {40.0f, 1.0f};
    BoxShape& shape = *wall.getInChildren<BoxShape>();
    auto touch = [&] {
        shape.setEnabled(false);
        f.w.frames(1);
        shape.setEnabled(true);
        f.w.frames(1);
    };
    f.w.frames(1);
    EXPECT_EQ(sp.direction(), 1) << "turned away from the wall";
    EXPECT_TRUE(f.checker->wallTimerStarted());
    sp.headAway(-1);  // as if another wall had turned it
    touch();
    EXPECT_EQ(sp.direction(), -1) << "a second contact within half a second does not turn it";
    f.w.seconds(0.5f);
    touch();
    EXPECT_EQ(sp.direction(), 1);
    f.w.seconds(3.5f);
    EXPECT_NE(f.s().resolve(wallId), nullptr) << "no wall destroyed before five seconds";
    f.w.seconds(1.5f);
    EXPECT_EQ(f.s().resolve(wallId), nullptr);
}

}  // namespace
}  // namespace lv
