// The starting slingshot, driven through the real ball with scripted touches: the launch speeds it gives, the
// grab and release rules of the primary pointer, the pull's limit and the launch itself.
#include <gtest/gtest.h>

#include <cmath>

#include "../run/BallWorld.h"
#include "platform/Widgets.h"
#include "shared/RunState.h"

namespace lv {
namespace {

using test::BallWorld;

struct Launch {
    // The ball's velocity as the launching tick reads it (already falling), and as the tick before read it.
    Vec2 falling;
    Vec2 peak;
    Vec2 atLaunch;  // its velocity at the end of the launching tick
    bool launched;
};

// Presses on the hanging ball, pulls it to `pullTo`, holds, lets go and runs until the launch.
Launch pullAndRelease(BallWorld& b, Vec2 pullTo) {
    b.w.seconds(1.0f);  // the ball settles on its spring
    b.w.finger.down(b.screenOf(b.body().position()));
    b.w.frames(1);
    b.w.finger.move(b.screenOf(pullTo));
    b.w.frames(10);
    b.w.finger.up();
    Launch l{};
    // One physics tick per frame: the velocity between two frames is what the next tick reads.
    for (int i = 0; i < 200 && !b.w.state().startingSlingshot().shot; ++i) {
        l.peak = l.falling;
        l.falling = b.body().velocity();
        b.w.frames(1);
    }
    l.atLaunch = b.body().velocity();
    l.launched = b.w.state().startingSlingshot().shot;
    return l;
}

// Measured with the ball's tuning (gravity scale 1, mass 1.8, damping ratio 0.2325, 3 oscillations per second):
// a full pull gives the 13.86 units/s the launch preview assumes, half a pull about half of it.
TEST(StartingSlingshot, LaunchSpeedGrowsWithThePullAsTuned) {
    struct Row {
        float pull;
        float speed;
    };
    const Row table[] = {{0.25f, 3.17f}, {0.5f, 6.74f}, {0.75f, 10.30f}, {1.0f, 13.86f}};
    for (const Row& row : table) {
        BallWorld b;
        const Vec2 anchor = b.anchor();
        const Launch l = pullAndRelease(b, anchor - Vec2{0.0f, row.pull});
        ASSERT_TRUE(l.launched) << row.pull;
        EXPECT_NEAR(l.peak.length(), row.speed, 0.05f) << "pull " << row.pull;
        EXPECT_NEAR(l.peak.x, 0.0f, 1e-3f) << "a straight pull launches straight up";
        EXPECT_GT(l.peak.y, 0.0f);
        if (row.pull == 1.0f) {
            EXPECT_NEAR(l.peak.length(), 13.86f, 13.86f * 0.03f);
        }
    }
}

TEST(StartingSlingshot, LaunchKeepsThePreviousTicksVelocityAndLetsGoOfTheBall) {
    BallWorld b;
    b.w.state().hold().take();  // the launch hands the ball to the flight
    const Launch l = pullAndRelease(b, b.anchor() - Vec2{0.3f, 0.8f});
    ASSERT_TRUE(l.launched);
    // The launching tick finds the ball slower than on the tick before and gives it that tick's velocity back;
    // the spring is off, so only gravity acts on it in the step.
    ASSERT_LT(l.falling.length(), l.peak.length());
    const Vec2 expected = l.peak + Vec2{0.0f, -9.81f * kPhysicsStep};
    EXPECT_NEAR(l.atLaunch.x, expected.x, 1e-3f);
    EXPECT_NEAR(l.atLaunch.y, expected.y, 1e-3f);
    EXPECT_FALSE(b.ballObject().get<SpringJoint>()->enabled());
    EXPECT_FALSE(b.w.state().hold().inSlingshot());
    EXPECT_EQ(b.sling(), nullptr) << "the component leaves the ball at the launch";
    for (const char* half : {"Band Back", "Band Front"}) {
        GameObject* band = b.s().findByName(half);
        ASSERT_NE(band, nullptr);
        EXPECT_FALSE(band->get<LineStrip>()->enabled()) << half << " is hidden";
    }

    // Pressing after the launch does nothing: the ball flies on under gravity alone.
    const Vec2 before = b.body().velocity();
    b.w.finger.down(b.screenOf(b.anchor()));
    b.w.frames(1);
    EXPECT_FALSE(b.body().isKinematic());
    EXPECT_NEAR(b.body().velocity().y, before.y - 9.81f * kPhysicsStep, 1e-3f);
}

TEST(StartingSlingshot, PullBeyondTheBandsReachStaysOnTheCircleTowardTheFinger) {
    BallWorld b;
    b.w.seconds(1.0f);
    const Vec2 anchor = b.anchor();
    b.w.finger.down(b.screenOf(anchor));
    b.w.frames(1);
    StartingSlingshot* st = b.sling();
    ASSERT_NE(st, nullptr);
    EXPECT_TRUE(st->pull().pressed());
    EXPECT_TRUE(b.body().isKinematic());

    const Vec2 finger = anchor + Vec2{1.5f, -2.0f};  // 2.5 units away, down and to the right
    b.w.finger.move(b.screenOf(finger));
    b.w.frames(3);
    const Vec2 held = b.body().position();
    EXPECT_NEAR(distance(held, anchor), 1.0f, 1e-3f);
    EXPECT_NEAR(held.x - anchor.x, 0.6f, 1e-3f);
    EXPECT_NEAR(held.y - anchor.y, -0.8f, 1e-3f);

    // Within reach the ball follows the finger exactly.
    b.w.finger.move(b.screenOf(anchor + Vec2{-0.4f, -0.5f}));
    b.w.frames(1);
    EXPECT_NEAR(b.body().position().x - anchor.x, -0.4f, 1e-3f);
    EXPECT_NEAR(b.body().position().y - anchor.y, -0.5f, 1e-3f);
}

TEST(StartingSlingshot, APressAfterTheReleaseGrabsTheBallAgainAndCancelsTheLaunch) {
    BallWorld b;
    b.w.seconds(1.0f);
    const Vec2 anchor = b.anchor();
    b.w.finger.down(b.screenOf(anchor));
    b.w.frames(1);
    b.w.finger.move(b.screenOf(anchor - Vec2{0.0f, 1.0f}));
    b.w.frames(5);
    b.w.finger.up();
    b.w.frames(2);  // released: the spring pulls, the ball has not yet passed the anchor
    ASSERT_TRUE(b.sling()->pull().pending());
    ASSERT_FALSE(b.w.state().startingSlingshot().shot);
    const Vec2 regrab = b.body().position() + Vec2{0.2f, 0.0f};
    b.w.finger.down(b.screenOf(regrab));
    b.w.frames(1);
    StartingSlingshot* st = b.sling();
    ASSERT_NE(st, nullptr);
    EXPECT_TRUE(st->pull().pressed());
    EXPECT_FALSE(b.sling()->pull().pending());
    EXPECT_TRUE(b.body().isKinematic());
    b.w.frames(60);  // held for a second: no launch while the finger is down
    EXPECT_FALSE(b.w.state().startingSlingshot().shot);
    EXPECT_NE(b.sling(), nullptr);
    b.w.finger.up();
    EXPECT_TRUE(b.w.until([&] { return b.w.state().startingSlingshot().shot; }, 120));
}

TEST(StartingSlingshot, PointerOverAWidgetNeitherGrabsNorReleases) {
    // A button over the lower left corner of the view, where the ball can be pulled.
    BallWorld b([](Scene& s, SceneParts&) {
        Button& button = s.create("Corner Button").add<Button>();
        button.rect.anchor = {0.0f, 1.0f};
        button.rect.pivot = {0.0f, 1.0f};
        button.rect.size = {200.0f, 200.0f};
    });
    b.w.seconds(1.0f);
    const Vec2 rest = b.body().position();
    const Vec2 onButton{60.0f, 900.0f};
    ASSERT_TRUE(b.s().ui().isOverWidget(onButton));

    b.w.finger.down(onButton);
    b.w.frames(5);
    EXPECT_FALSE(b.sling()->pull().pressed());
    EXPECT_FALSE(b.sling()->pull().grabbed());
    EXPECT_FALSE(b.body().isKinematic());
    EXPECT_NEAR(distance(b.body().position(), rest), 0.0f, 0.02f);
    b.w.finger.up();
    b.w.frames(1);
    EXPECT_FALSE(b.sling()->pull().pending()) << "a lift on the widget is no release";

    // Grabbed in the open, the ball is dragged over the button and let go there: it stays held.
    b.w.finger.down(b.screenOf(b.anchor()));
    b.w.frames(1);
    ASSERT_TRUE(b.sling()->pull().pressed());
    b.w.finger.move(onButton);
    b.w.frames(2);
    b.w.finger.up();
    b.w.frames(30);
    EXPECT_TRUE(b.sling()->pull().pressed());
    EXPECT_TRUE(b.body().isKinematic());
    EXPECT_FALSE(b.w.state().startingSlingshot().shot);
}

}  // namespace
}  // namespace lv
