// A ball lying still on top of a wall, outside every slingshot, must not leave the run stuck.
#include <gtest/gtest.h>

#include "BallWorld.h"
#include "run/BallUnstick.h"
#include "shared/ClassWide.h"

namespace lv {
namespace {

using test::BallWorld;

// The launched ball, set down on a ledge near the right side and left to settle.
struct Ledge {
    BallWorld b{[](Scene& s, SceneParts&) {
        auto& ledge = s.create("ledge");
        ledge.setTag("Wall");
        ledge.setPosition(Vec2{2.0f, 0.0f});
        ledge.add<BoxShape>().size = {1.6f, 0.4f};
    }};
    Ledge() {
        b.w.frames(1);
        b.ballObject().removeComponent(*b.sling());
        if (auto* spring = b.ballObject().get<SpringJoint>()) spring->setEnabled(false);
        b.body().setPosition(Vec2{2.2f, 0.46f});
        b.body().setVelocity({0, 0});
    }
};

TEST(BallUnstick, ABallLyingStillOnALedgeIsRolledOffTowardsTheMiddle) {
    Ledge l;
    l.b.w.seconds(1.0f);
    EXPECT_NEAR(l.b.ballObject().position().x, 2.2f, 0.01f) << "it lies on the ledge at first";
    l.b.w.seconds(2.0f);
    EXPECT_LT(l.b.ballObject().position().x, 1.2f) << "rolled off towards the middle";
    EXPECT_LT(l.b.ballObject().position().y, 0.0f) << "and fell past the ledge";
}

TEST(BallUnstick, AHeldOrStoppedBallIsLeftAlone) {
    for (int which = 0; which < 2; ++which) {
        Ledge l;
        if (which == 0)
            classWide.ball.inSlingshot = true;
        else
            classWide.ball.stop = true;
        l.b.w.seconds(3.0f);
        EXPECT_NEAR(l.b.ballObject().position().x, 2.2f, 0.01f) << (which == 0 ? "held" : "stopped");
    }
}

TEST(BallUnstick, TheBallOnTheStartingSpringIsLeftAlone) {
    BallWorld b;
    const Vec2 at = b.ballObject().position().xy();
    b.w.seconds(3.0f);
    EXPECT_NEAR(b.ballObject().position().x, at.x, 0.01f);
    EXPECT_NEAR(b.ballObject().position().y, at.y, 0.05f);
}

}  // namespace
}  // namespace lv
