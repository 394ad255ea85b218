// The launch arc preview on the aimer: its first shape, the strict level line, the speed it shows, left and right,
// the shape it keeps, the pointer it reads and the colour it is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "colours/ColourScript.h"
#include "platform/Drawables.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "run/BallWorld.h"
#include "shared/PrefKeys.h"
#include "slingshots/LaunchArcRenderer.h"

namespace lv {
namespace {

using test::BallWorld;

// The ball velocity on the tick it is launched, read after the slingshot lets go and before the step.
struct LaunchSpeed : ComponentOf<LaunchSpeed> {
    float speed = -1.0f;
    void fixedUpdate() override {
        if (runState(scene()).startingSlingshot().shot && speed < 0.0f) speed = object().body()->velocity().length();
    }
};

// The ball at rest in its starting slingshot with the aimer shown; no aimer is granted at the start, and a
// widget stands in the top-left corner like the pause button. The view is 10 units tall on 540 x 960 pixels.
struct ArcWorld : BallWorld {
    explicit ArcWorld(int storedColour = 0)
        : BallWorld([](Scene& s, SceneParts&) {
              auto& img = s.create("Pause").add<Image>();
              img.rect.anchor = {0.0f, 0.0f};
              img.rect.pivot = {0.0f, 0.0f};
              img.rect.size = {100.0f, 100.0f};
          }) {
        s().prefs().setInt(keys::highScore, 50);
        s().prefs().setInt(keys::currentColour, storedColour);
        s().requestReload();
        w.seconds(1.0f);  // the ball comes to rest on its spring
        powerUps().wiring.aimer->setActive(true);
        w.frames(1);
    }
    LaunchArcRenderer& arc() { return *powerUps().wiring.aimer->get<LaunchArcRenderer>(); }
    const std::vector<Vec3>& points() { return powerUps().wiring.aimer->get<LineStrip>()->points; }
    // One frame with the primary pointer at `screen`; a held mouse is a pointer with no touch. The first frame
    // held is the press that grabs the ball, which then follows the pointer: the arc is drawn from the held ball.
    void pointer(Vec2 screen, bool held, bool touch = true) {
        FrameInput input;
        input.pointer = {screen, held, held && !wasHeld_, !held && wasHeld_};
        if (held && touch) input.touches.push_back({1, screen});
        wasHeld_ = held;
        s().frame(input, w.dt);
    }
    bool wasHeld_ = false;
    void holdAt(Vec2 world, bool touch = true) { pointer(screenOf(world), true, touch); }
};

TEST(LaunchArc, BeforeAnyPullItIsTwentyOnePointsAtTheAnchorHoldingTheBall) {
    ArcWorld b;
    // The starting slingshot's anchor, not the last catch's position (the origin at a run's start).
    ASSERT_EQ(b.points().size(), 21u);
    for (const Vec3& p : b.points()) {
        EXPECT_EQ(p.xy(), b.anchor());
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(LaunchArc, LevelWithTheSlingshotOrAboveIsTheStraightLineAndOnlyBelowIsTheArc) {
    ArcWorld b;
    const Vec2 s = b.anchor();
    // 96 pixels a unit: the anchor's row of pixels is exactly level with it, one pixel lower is below.
    const Vec2 level = b.screenOf(s + Vec2{0.6f, 0.0f});
    struct Case {
        const char* name;
        Vec2 screen;
        std::size_t count;
    };
    const Case cases[] = {
        {"level", level, 2u},
        {"above", b.screenOf(s + Vec2{0.3f, 0.5f}), 2u},
        {"a pixel below", level + Vec2{0.0f, 1.0f}, 21u},
    };
    for (const Case& c : cases) {
        b.pointer(c.screen, true);
        EXPECT_EQ(b.points().size(), c.count) << c.name;
        EXPECT_EQ(b.arc().goingUp(), c.count == 21u) << c.name;
    }
    // The straight line runs from the slingshot away from the pointer, five times as far.
    b.pointer(level, true);
    ASSERT_EQ(b.points().size(), 2u);
    EXPECT_EQ(b.points()[0].xy(), s);
    EXPECT_NEAR(b.points()[1].x, s.x - 3.0f, 1e-4f);
    EXPECT_NEAR(b.points()[1].y, s.y, 1e-4f);
}

// The speed shown is the one the spring really throws the ball at: a full pull's 13.86, no more for a longer one,
// and what half a pull really gives (a little under half of it, 6.74 rather than 6.93, which would misdraw the arc).
TEST(LaunchArc, ShowsTheSpeedTheSlingshotReallyLaunchesAt) {
    struct Case {
        float fingerDistance;
        float near;
    };
    for (const Case c : {Case{1.0f, 13.86f}, Case{2.0f, 13.86f}, Case{0.5f, 6.74f}}) {
        ArcWorld b;
        auto& launch = b.ballObject().add<LaunchSpeed>();
        const Vec2 s = b.anchor();
        b.w.finger.down(b.screenOf(b.ballObject().position().xy()));
        b.w.frames(1);
        b.w.finger.move(b.screenOf(s - Vec2{0.0f, c.fingerDistance}));
        b.w.frames(3);
        EXPECT_NEAR(b.arc().distanceMultiplier(), std::min(c.fingerDistance, 1.0f), 1e-4f);
        const float shown = b.arc().velocity();
        EXPECT_NEAR(shown, c.near, 0.01f) << c.fingerDistance;
        EXPECT_NEAR(b.arc().maxVelocity(), 13.86f, 0.01f);
        b.w.finger.up();
        ASSERT_TRUE(b.w.until([&] { return launch.speed >= 0.0f; }, 30));
        EXPECT_NEAR(shown, launch.speed, 1e-3f) << c.fingerDistance;
    }
}

TEST(LaunchArc, AFingerDownLeftThrowsRightAndDownRightThrowsLeft) {
    ArcWorld b;
    const Vec2 s = b.anchor();
    struct Case {
        const char* name;
        Vec2 pull;
        int side;  // where the arc comes back down: +1 right of the slingshot, -1 left, 0 straight above
    };
    const Case cases[] = {
        {"down and left", {-0.5f, -0.7f}, 1},
        {"down and right", {0.5f, -0.7f}, -1},
        {"straight down", {0.0f, -1.0f}, 0},
    };
    for (const Case& c : cases) {
        b.holdAt(s + c.pull);
        ASSERT_EQ(b.points().size(), 21u) << c.name;
        const Vec3 end = b.points().back();
        EXPECT_NEAR(end.y, s.y, 1e-4f) << c.name;  // the arc ends back at the slingshot's height
        EXPECT_NEAR(b.arc().reach(), end.x - s.x, 1e-5f) << c.name;
        if (c.side == 0) {
            EXPECT_NEAR(b.arc().reach(), 0.0f, 1e-3f) << c.name;
            // Straight up and back: as high as a full pull throws, v^2 / 2g less the step's rounding.
            const float top =
                std::max_element(b.points().begin(), b.points().end(), [](const Vec3& p, const Vec3& q) { return p.y < q.y; })->y;
            EXPECT_NEAR(top - s.y, 13.86f * 13.86f / (2.0f * 9.81f), 0.3f) << c.name;
        } else {
            EXPECT_GT(b.arc().reach() * static_cast<float>(c.side), 1.0f) << c.name;
        }
    }
}

TEST(LaunchArc, KeepsItsLastShapeWhileNothingIsHeldOrThePointerIsOverAWidget) {
    ArcWorld b;
    const Vec2 s = b.anchor();
    b.holdAt(s + Vec2{-0.4f, -0.6f});
    const std::vector<Vec3> drawn = b.points();
    ASSERT_EQ(drawn.size(), 21u);
    b.pointer(b.screenOf(s + Vec2{0.8f, -0.2f}), false);  // not held, elsewhere
    EXPECT_EQ(b.points(), drawn);
    b.pointer({50.0f, 50.0f}, true);  // held over the widget
    EXPECT_EQ(b.points(), drawn);
    b.holdAt(s + Vec2{0.4f, -0.6f});
    EXPECT_NE(b.points(), drawn);
}

TEST(LaunchArc, AHeldMouseWithNoTouchDrawsAsAFingerDoes) {
    ArcWorld finger, mouse;
    const Vec2 pull{0.3f, -0.8f};
    finger.holdAt(finger.anchor() + pull, true);
    mouse.holdAt(mouse.anchor() + pull, false);
    ASSERT_EQ(mouse.points().size(), 21u);
    EXPECT_EQ(mouse.points(), finger.points());
    EXPECT_NE(mouse.points().back(), mouse.points().front());
}

TEST(LaunchArc, IsDrawnInTheStoredPatternColourAndInTheFirstForAnIndexOutsideThePalette) {
    struct Case {
        int stored;
        int drawn;
    };
    for (const Case c : {Case{3, 3}, Case{8, 8}, Case{9, 0}, Case{-1, 0}, Case{1000, 0}}) {
        ArcWorld b(c.stored);
        const LineStrip& line = *b.powerUps().wiring.aimer->get<LineStrip>();
        EXPECT_EQ(b.arc().colour(), c.drawn) << c.stored;
        const Colour expected = ColourScript::GetPatternColour(c.drawn);
        EXPECT_EQ(line.startColour, expected) << c.stored;
        EXPECT_EQ(line.endColour, expected) << c.stored;
    }
}

}  // namespace
}  // namespace lv
