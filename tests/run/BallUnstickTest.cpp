// A ball that gets nowhere outside every slingshot (on top of a wall, pinned in a corner) must not leave the run
// stuck.
#include <gtest/gtest.h>

#include <string>

#include "BallWorld.h"
#include "platform/PhysicsWorld.h"
#include "run/BallUnstick.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using test::BallWorld;

// The launched ball, set down on a ledge near the right side, lying still or creeping towards the side.
struct Ledge {
    BallWorld b{[](Scene& s, SceneParts&) {
        auto& ledge = s.create("ledge");
        ledge.setTag("Wall");
        ledge.setPosition(Vec2{2.0f, 0.0f});
        ledge.add<BoxShape>().size = {1.6f, 0.4f};
    }};
    explicit Ledge(float creep = 0.0f) {
        b.w.frames(1);
        b.ballObject().removeComponent(*b.sling());
        if (auto* spring = b.ballObject().get<SpringJoint>()) spring->setEnabled(false);
        b.body().setPosition(Vec2{2.2f, 0.46f});
        b.body().setVelocity({creep, 0.0f});
        b.body().setAngularVelocity(-radToDeg(creep / 0.25f));  // rolling, not sliding
    }
};

TEST(BallUnstick, ABallGettingNowhereOnALedgeIsRolledOffTowardsTheMiddle) {
    // Creeping slower than 0.2 units a second, the ball would take ages to get anywhere. The count runs in physics
    // ticks, whatever the frame rate.
    for (const float frameTime : {1.0f / 25.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f})
        for (const float creep : {0.0f, 0.06f, 0.12f}) {
            Ledge l(creep);
            l.b.w.dt = frameTime;
            const std::string where = "creep " + std::to_string(creep) + ", frame time " + std::to_string(frameTime);
            l.b.w.seconds(1.0f);
            EXPECT_NEAR(l.b.ballObject().position().x, 2.2f + creep, 0.02f) << "it lies on the ledge at first; " << where;
            l.b.w.seconds(2.0f);
            EXPECT_LT(l.b.ballObject().position().x, 1.2f) << "rolled off towards the middle; " << where;
            EXPECT_LT(l.b.ballObject().position().y, 0.0f) << "and fell past the ledge; " << where;
        }
}

// A ledge jutting from the right wall, and over it a wall sliding to the right (through the side wall, and back in
// from the left side), closer above the ledge than the ball is wide. Each pass shoves a ball lying on the ledge into
// the corner and pins it there for over a second; between passes the ball creeps along the ledge.
struct PinnedUnderASlider {
    static constexpr float ledgeTop = 0.0f;
    static constexpr float ledgeLeft = 1.19f;
    static constexpr float sideWall = 3.19f;
    static constexpr float sliderGap = 0.24f;  // between the ledge and the slider: under the ball's 0.5
    static constexpr Vec2 sliderSize{2.57f, 0.42f};
    static constexpr float sliderWrapsAt = 4.47f, sliderComesBackAt = -4.36f;

    GameObject* slider = nullptr;
    BallWorld b{[this](Scene& s, SceneParts&) {
        auto& side = s.create("right wall");
        side.setTag("WallRight");
        side.setPosition(Vec2{sideWall, 0.0f});
        side.add<BoxShape>().size = {0.2f, 10.0f};
        auto& ledge = s.create("ledge");
        ledge.setTag("Wall");
        ledge.setPosition(Vec2{(ledgeLeft + sideWall) / 2.0f, ledgeTop - 0.24f});
        ledge.add<BoxShape>().size = {sideWall - ledgeLeft, 0.48f};
        slider = &s.create("slider");
        slider->setTag("RectangleWall");
        slider->add<Body>().type = BodyType::Kinematic;
        slider->add<BoxShape>().size = sliderSize;
    }};

    PinnedUnderASlider(float sliderSpeed, float sliderAt, float ballAt) {
        b.w.frames(1);
        slider->setPosition(Vec2{sliderAt, ledgeTop + sliderGap + sliderSize.y / 2.0f});
        slider->body()->setVelocity({sliderSpeed, 0.0f});
        b.freeBall({ballAt, ledgeTop + 0.25f}, {0.0f, 0.0f});
    }

    bool onTheLedge() {
        const Vec2 at = b.ballObject().position().xy();
        return at.x > ledgeLeft - 0.25f && at.y > ledgeTop;
    }
    // Plays on, bringing the slider back from the left once it is past the right side; true once the ball has left
    // the ledge.
    bool ballLeavesTheLedgeWithin(float seconds) {
        return b.w.until(
            [&] {
                const Vec3 p = slider->position();
                if (p.x > sliderWrapsAt) slider->setPosition(Vec3{sliderComesBackAt, p.y, p.z});
                return !onTheLedge();
            },
            static_cast<int>(seconds / b.w.dt));
    }
};

TEST(BallUnstick, ABallPinnedInACornerByASlidingWallIsRolledOffBetweenPasses) {
    // Sliding walls move at up to 2 units a second; the faster, the shorter the time between passes.
    for (const float speed : {1.0f, 1.5f, 1.98f})
        for (const float sliderAt : {-3.8f, -2.3f, -0.8f, 0.7f, 2.2f, 3.7f})
            for (const float ballAt : {2.3f, 2.84f}) {
                PinnedUnderASlider p(speed, sliderAt, ballAt);
                EXPECT_TRUE(p.ballLeavesTheLedgeWithin(20.0f))
                    << "slider at " << sliderAt << " moving at " << speed << ", ball at " << ballAt << ": still at "
                    << p.b.ballObject().position().x << ", " << p.b.ballObject().position().y;
            }
}

TEST(BallUnstick, AHeldOrStoppedBallIsLeftAlone) {
    for (int which = 0; which < 2; ++which) {
        Ledge l;
        if (which == 0)
            l.b.w.state().hold().take();
        else
            l.b.w.state().ball(KeysForTools::ball()).stop = true;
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

// A ball that keeps moving and never rises: it runs to and fro along a floor between two walls, never still for the
// roll to help. After a few seconds without rising the run ends as a fall; a ball that climbs, however slowly, plays on.
TEST(BallUnstick, AFreeBallThatDoesNotRiseForAFewSecondsEndsTheRunAsAFall) {
    for (const float frameTime : {1.0f / 25.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f})
        for (const bool climbs : {false, true}) {
            BallWorld b{[climbs](Scene& s, SceneParts&) {
                if (climbs) {
                    s.physics().setGravity({0.0f, 0.0f});
                    return;
                }
                for (const auto& [at, size] :
                     {std::pair{Vec2{0.0f, -2.0f}, Vec2{5.0f, 0.4f}}, std::pair{Vec2{-2.3f, 0.0f}, Vec2{0.4f, 4.0f}},
                      std::pair{Vec2{2.3f, 0.0f}, Vec2{0.4f, 4.0f}}}) {
                    auto& wall = s.create("trough");
                    wall.setTag("Wall");
                    wall.setPosition(at);
                    wall.add<BoxShape>().size = size;
                }
            }};
            b.w.dt = frameTime;
            b.w.frames(1);
            const std::string where =
                std::string(climbs ? "climbing" : "to and fro") + ", frame time " + std::to_string(frameTime);
            b.freeBall({0.0f, climbs ? -3.0f : -1.55f}, {climbs ? 0.0f : 3.0f, climbs ? 0.2f : 0.0f});
            b.w.seconds(BallUnstick::giveUpSeconds - 0.5f);
            EXPECT_FALSE(b.w.state().ball().dead) << where;
            b.w.seconds(1.0f);
            EXPECT_EQ(b.w.state().ball().dead, !climbs) << where;
            EXPECT_EQ(b.w.state().ball().stop, !climbs) << where;
        }
}

}  // namespace
}  // namespace lv
