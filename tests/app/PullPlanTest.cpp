// The autoplayer's choice of pull: a catch of the slingshot above, and never a pull a finger could not hold.
#include <gtest/gtest.h>

#include <cmath>

#include "app/PullPlan.h"

namespace lv {
namespace {

// The ball on a slingshot at the origin; the next slingshot 4 up and a little to the right, a wall to the left.
struct ShotWorld {
    LaunchModel m;
    std::vector<SeenShape> things;

    ShotWorld() {
        m.anchor = {0.0f, 0.0f};
        m.gravity = {0.0f, -9.81f};
        m.omega = 2.0f * kPi * 2.2f;
        m.zeta = 0.05f;
        m.damping = 0.1f;
        SeenShape next;
        next.kind = SeenShape::Kind::Catch;
        next.id = 7;
        next.centre = next.pivot = {0.8f, 4.0f};
        next.y = 4.0f;
        next.radius = 0.6f;
        SeenShape wall;
        wall.kind = SeenShape::Kind::Solid;
        wall.id = 8;
        wall.circle = false;
        wall.centre = wall.pivot = {-2.5f, 3.0f};
        wall.half = {0.2f, 3.0f};
        things = {next, wall};
    }
    PullPlan choose(const std::function<bool(Vec2)>& clear) const {
        return choosePull(
            m, things, 0.08f, 0.0f, [](Vec2) { return true; }, clear);
    }
};

TEST(PullPlan, CatchesTheSlingshotAboveWithAPullAFingerCanHold) {
    const ShotWorld w;
    const PullPlan free = w.choose([](Vec2) { return true; });
    ASSERT_TRUE(free.found);
    EXPECT_TRUE(free.flight.caught);
    EXPECT_EQ(free.flight.target, 7u);
    // The launch goes the other way: down and to the left, to fly up and to the right.
    EXPECT_LT(free.pull.y, 0.0f);
    EXPECT_LT(free.pull.x, 0.0f);

    // A widget over that pull and every pull about as long: another pull, clear of it, still catches.
    const float covered = free.pull.length();
    auto clear = [&](Vec2 pull) { return std::abs(pull.length() - covered) > 0.06f; };
    int asked = 0;
    const PullPlan around = w.choose([&](Vec2 p) {
        ++asked;
        return clear(p - w.m.anchor);
    });
    ASSERT_TRUE(around.found);
    EXPECT_TRUE(clear(around.pull));
    EXPECT_TRUE(around.flight.caught);
    EXPECT_EQ(around.flight.target, 7u);
    EXPECT_GT(asked, 0);

    // Widgets everywhere: nothing a finger can hold.
    EXPECT_FALSE(w.choose([](Vec2) { return false; }).found);
}

}  // namespace
}  // namespace lv
