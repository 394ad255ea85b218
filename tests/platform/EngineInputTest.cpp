// Random draws, the camera's conversions, the widget hit test and button presses.
#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Widgets.h"

namespace lv {
namespace {

using test::TestWorld;

// Checks how random draws, screen positions and finger movements become values the game can act
// on. Apart from the plain number tests, a scene is built in a test world, driven by frames and a
// simulated finger, and read back through its live objects. The conversion and hit tests set the
// screen size themselves, because the same pixel means another place on a larger screen. The last
// test adds a component of its own to see the input as physics ticks see it, which differs from
// the view per frame.
TEST(Random, IntegersAreHalfOpenRealsClosedAndSeedsReplay) {
    Random r(5);
    std::set<int> seen;
    // 5000 draws over 101 values give about 50 for each, enough for all of them to appear; the
    // fixed seed makes the outcome repeatable.
    for (int i = 0; i < 5000; ++i) {
        const int v = r.rangeInt(0, 101);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 101);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 101u) << "0 to 100 all come up";
    EXPECT_EQ(r.rangeInt(3, 3), 3) << "an empty range gives its start";
    // The upper end is left out, so the range from -2 to -1 holds just -2.
    EXPECT_EQ(r.rangeInt(-2, -1), -2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.rangeFloat(2.5f, 4.0f);
        ASSERT_GE(v, 2.5f);
        ASSERT_LE(v, 4.0f);
        // The draw is scaled to 0 to 1. Of 20000 draws about 20 should fall within 0.001 of each
        // end, so a generator that never comes near an end is caught.
        lo = std::min(lo, (v - 2.5f) / 1.5f);
        hi = std::max(hi, (v - 2.5f) / 1.5f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    Random a(9), b(9);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU32(), b.nextU32());
}

TEST(CameraConversion, ScreenCentreIsTheCameraAndEdgesAreHalfTheViewAway) {
    TestWorld w;
    Camera* cam = nullptr;
    w.load([&](Scene& s) {
        auto& o = s.create("cam");
        o.setPosition(Vec2{1, 20});
        cam = &o.add<Camera>();
        // The size is half the height of the view: 10 units high and, at 540 by 960, 10 * 540 /
        // 960 = 5.625 wide, so half the width is 2.8125.
        cam->orthographicSize = 5;
    });
    struct Case {
        Vec2 screen;
        Vec2 size;
        Vec2 world;
    };
    // Screen y grows downwards and world y upwards: the top-left pixel lies at y = 20 + 5 = 25 and
    // the bottom edge at 15.
    const Case cases[] = {
        {{270, 480}, {540, 960}, {1, 20}},
        {{0, 0}, {540, 960}, {1 - 2.8125f, 25}},
        {{540, 960}, {540, 960}, {1 + 2.8125f, 15}},
        {{1080, 1920}, {1080, 1920}, {1 + 2.8125f, 15}},  // a bigger view shows the same world
        {{0, 960}, {540, 960}, {1 - 2.8125f, 15}},
    };
    for (const auto& c : cases) {
        w.s().input().setScreenSize(c.size);
        const Vec2 p = cam->screenToWorld(c.screen);
        EXPECT_NEAR(p.x, c.world.x, 1e-4);
        EXPECT_NEAR(p.y, c.world.y, 1e-4);
        // The way back must return the starting pixel, so the two conversions cannot drift apart
        // unnoticed.
        const Vec2 back = cam->worldToScreen(p);
        EXPECT_NEAR(back.x, c.screen.x, 1e-2);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2);
    }
}

TEST(Widgets, HitTestFollowsShownTargetsAnimatorsAndTheCanvasScale) {
    TestWorld w;
    GameObject* panel = nullptr;
    Animator* slide = nullptr;
    w.load([&](Scene& s) {
        panel = &s.create("pause");
        auto& img = panel->add<Image>();
        // Anchor and pivot at the top right, an offset of (-10, 10) and a side of 80 cover x 450
        // to 530 and y 10 to 90 on the 540-wide canvas. (500, 50) is inside and (400, 50) is not.
        img.rect.anchor = {1, 0};  // top-right corner
        img.rect.pivot = {1, 0};
        img.rect.position = {-10, 10};
        img.rect.size = {80, 80};
        slide = &panel->add<Animator>();
        auto& deco = s.create("decoration").add<Label>();
        deco.rect.size = {540, 960};  // a label over everything that must not block touches
    });
    auto& ui = w.s().ui();
    w.s().input().setScreenSize({540, 960});
    EXPECT_TRUE(ui.isOverWidget({500, 50}));
    EXPECT_FALSE(ui.isOverWidget({400, 50}));
    EXPECT_FALSE(ui.isOverWidget({270, 480})) << "labels are no targets unless asked";
    // Pixels are halved to reach the canvas: (1000, 100) becomes (500, 50), a hit, while (500, 50)
    // becomes (250, 25), a miss.
    w.s().input().setScreenSize({1080, 1920});  // the same canvas, twice the pixels
    EXPECT_TRUE(ui.isOverWidget({1000, 100}));
    EXPECT_FALSE(ui.isOverWidget({500, 50}));
    w.s().input().setScreenSize({540, 960});
    // The shift moves the panel to y -190 to -110. Its rect is unchanged, so the hit test must add
    // the animator's offset.
    slide->visualOffset = {0, -200};  // slid off the top
    EXPECT_FALSE(ui.isOverWidget({500, 50}));
    slide->visualOffset = {};
    panel->setActive(false);
    EXPECT_FALSE(ui.isOverWidget({500, 50}));
}

TEST(Widgets, ButtonFiresWhenReleasedOverItAndNamesItself) {
    TestWorld w;
    int presses = 0;
    w.load([&](Scene& s) {
        auto& b = s.create("SoundButton").add<Button>();
        b.rect.size = {100, 100};
        b.onPress = [&](Button&) { ++presses; };
    });
    w.finger.down({270, 480});
    w.frames(1);
    EXPECT_EQ(presses, 0);
    w.finger.up();
    w.frames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(w.s().ui().lastPressed(), "SoundButton");
    w.finger.down({270, 480});
    w.frames(1);
    // The finger leaves the button before it lifts, so the earlier press on it must not count.
    w.finger.move({20, 20});
    w.finger.up();
    w.frames(1);
    EXPECT_EQ(presses, 1) << "a press dragged off the button and released elsewhere does not fire";
}

TEST(Widgets, NumbersAreGroupedWithoutDecimals) {
    // 999 is the last number without a comma, and the minus sign is not counted as a digit.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (auto [v, text] : cases) EXPECT_EQ(formatGrouped(v), text);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// Counts the presses and releases the physics ticks see.
struct TickPointer : ComponentOf<TickPointer> {
    int presses = 0, releases = 0, ticks = 0;
    void fixedUpdate() override {
        ++ticks;
        // The flags are added as 0 or 1, so a press seen by two ticks would be counted twice.
        presses += scene().input().pointer().pressedThisFrame;
        releases += scene().input().pointer().releasedThisFrame;
    }
};

TEST(PointerInTicks, ATapInAFrameWithoutAPhysicsTickReachesTheNextTick) {
    TestWorld w;
    TickPointer* t = nullptr;
    w.load([&](Scene& s) { t = &s.create("reader").add<TickPointer>(); });
    w.dt = 1.0f / 144.0f;  // most frames run no physics tick
    w.frames(3);
    const int ticksBefore = t->ticks;
    // Press and release in frames that themselves may have no tick.
    for (int i = 0; i < 20; ++i) {
        w.finger.down({10, 10});
        w.frames(1);
        w.finger.up();
        w.frames(1);
        // Four more frames bring a tap to six, about 0.042 s, which gives a tick time to see the
        // release before the next press.
        w.frames(4);
    }
    EXPECT_GT(t->ticks, ticksBefore);
    // Exactly 20 also rules out a press that is handed to more than one tick.
    EXPECT_EQ(t->presses, 20) << "no press is lost";
    EXPECT_EQ(t->releases, 20) << "no release is lost";
    EXPECT_TRUE(w.s().input().framePointer().releasedThisFrame == false);
}

}  // namespace
}  // namespace lv
