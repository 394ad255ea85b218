// Where the game view sits in a window of any shape (its own shape from 9:16 to 9:21, letterboxed outside that),
// and window positions in view pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/ViewFit.h"

namespace lv {
namespace {

using sdl::ViewRect;

TEST(ViewFitTest, TheViewFillsAnyPortraitScreenFrom9By16To9By21AndIsLetterboxedOutside) {
    struct Case {
        int w, h;
        ViewRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      {1080, 1920, {0, 0, 1080, 1920}}, {390, 844, {0, 0, 390, 844}},
        {1170, 2532, {0, 0, 1170, 2532}},  {360, 840, {0, 0, 360, 840}},     {1000, 1000, {218, 0, 563, 1000}},
        {1920, 1080, {656, 0, 608, 1080}}, {400, 1200, {0, 133, 400, 933}},  {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(sdl::fitView(c.w, c.h), c.expected);
    }
    // A view of a given shape (a run's) in a window of another: letterboxed to it.
    EXPECT_EQ(sdl::fitView(390, 844, 9.0f / 16.0f), (ViewRect{0, 75, 390, 693}));
    EXPECT_EQ(sdl::fitView(780, 1387, 390.0f / 844.0f), (ViewRect{69, 0, 641, 1387}));
}

// The banner goes below the view: into the bar a tall phone leaves (the view moving up only as far as it must),
// else the view shrinks to leave it room. Never over the view.
TEST(ViewFitTest, TheBannerTakesTheBarBelowTheViewOrTheViewShrinksForIt) {
    struct Case {
        int w, h;
        bool banner;
        ViewRect view, strip;
    };
    const Case cases[] = {
        {540, 960, false, {0, 0, 540, 960}, {}},
        {540, 960, true, {19, 0, 501, 890}, {19, 890, 501, 70}},
        // A tall phone: the view takes all the screen but the banner's strip.
        {780, 1688, false, {0, 0, 780, 1688}, {}},
        {780, 1688, true, {0, 0, 780, 1580}, {0, 1580, 780, 108}},
        {390, 760, true, {0, 0, 390, 706}, {0, 706, 390, 54}},
        {1280, 720, true, {452, 0, 376, 668}, {452, 668, 376, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.banner ? " with a banner" : ""));
        const sdl::FrameLayout layout = sdl::layoutFrame(c.w, c.h, c.banner);
        EXPECT_EQ(layout.view, c.view);
        EXPECT_EQ(layout.banner, c.strip);
        EXPECT_EQ(layout.hasBanner(), c.banner);
        if (c.banner) {
            EXPECT_GE(layout.banner.y, layout.view.y + layout.view.h) << "the banner is below the view";
        }
    }
    // A banner that comes during a run on a tall phone: the run's view keeps its shape and shrinks for it.
    const sdl::FrameLayout during = sdl::layoutFrame(390, 844, true, 390.0f / 844.0f);
    EXPECT_EQ(during.view, (ViewRect{12, 0, 366, 793}));
    EXPECT_EQ(during.banner, (ViewRect{12, 793, 366, 51}));
    const Rect strip = sdl::bannerInView(sdl::layoutFrame(540, 960, true));
    EXPECT_FLOAT_EQ(strip.min.y, 1.0f);
    EXPECT_FLOAT_EQ(strip.max.y, 960.0f / 890.0f);
    EXPECT_FLOAT_EQ(strip.min.x, 0.0f);
    EXPECT_FLOAT_EQ(strip.max.x, 1.0f);
}

// A phone's home bar (the safe area's bottom) is the phone's: the banner stands above it, while without a banner
// the world is drawn under it.
TEST(ViewFitTest, TheBannerStandsAboveTheHomeBar) {
    constexpr int kHomeBar = 102;  // 34 points at three pixels a point
    const sdl::FrameLayout menu = sdl::layoutFrame(1170, 2532, true, 0.0f, kHomeBar);
    EXPECT_EQ(menu.view, (ViewRect{0, 0, 1170, 2267}));
    EXPECT_EQ(menu.banner, (ViewRect{0, 2267, 1170, 163}));
    EXPECT_EQ(sdl::belowBanner(menu, 2532), kHomeBar);
    // During a run the view keeps its shape and shrinks for the banner and the bar together.
    const sdl::FrameLayout run = sdl::layoutFrame(1170, 2532, true, 1170.0f / 2532.0f, kHomeBar);
    EXPECT_EQ(run.view, (ViewRect{57, 0, 1055, 2283}));
    EXPECT_EQ(run.banner, (ViewRect{57, 2283, 1055, 147}));
    EXPECT_EQ(sdl::belowBanner(run, 2532), kHomeBar);
    // No banner: the view fills the screen, home bar and all.
    const sdl::FrameLayout bare = sdl::layoutFrame(1170, 2532, false, 0.0f, kHomeBar);
    EXPECT_EQ(bare.view, (ViewRect{0, 0, 1170, 2532}));
    EXPECT_EQ(sdl::belowBanner(bare, 2532), 0);
}

TEST(ViewFitTest, WindowPositionsBecomeViewPixels) {
    // HiDPI: the window reports points, the view is in pixels (twice as many here).
    const ViewRect hidpi = sdl::fitView(1080, 1920);
    EXPECT_EQ(sdl::windowToView({270, 480}, {540, 960}, {1080, 1920}, hidpi), (Vec2{540, 960}));
    // Wide window: bars left and right; positions over a bar are held at the view's edge.
    const ViewRect wide = sdl::fitView(1920, 1080);
    EXPECT_EQ(sdl::windowToView({656 + 304, 540}, {1920, 1080}, {1920, 1080}, wide), (Vec2{304, 540}));
    EXPECT_EQ(sdl::windowToView({100, 540}, {1920, 1080}, {1920, 1080}, wide), (Vec2{0, 540}));
    EXPECT_EQ(sdl::windowToView({1900, 2000}, {1920, 1080}, {1920, 1080}, wide), (Vec2{607, 1079}));
    // A window taller than 9:21: bars above and below.
    const ViewRect tall = sdl::fitView(400, 1200);
    EXPECT_EQ(sdl::windowToView({200, 133 + 100}, {400, 1200}, {400, 1200}, tall), (Vec2{200, 100}));
}

TEST(ViewFit, OnlyPositionsOnTheViewItselfAreOnIt) {
    const ViewRect wide = sdl::fitView(1920, 1080);  // x 656 to 1263
    EXPECT_TRUE(sdl::windowPointInView({656, 0}, {1920, 1080}, {1920, 1080}, wide));
    EXPECT_TRUE(sdl::windowPointInView({1263, 1079}, {1920, 1080}, {1920, 1080}, wide));
    EXPECT_FALSE(sdl::windowPointInView({655, 540}, {1920, 1080}, {1920, 1080}, wide)) << "the left bar";
    EXPECT_FALSE(sdl::windowPointInView({1264, 540}, {1920, 1080}, {1920, 1080}, wide)) << "the right bar";
    // A banner below a view that shrank for it: the banner's strip is off the view.
    const sdl::FrameLayout withBanner = sdl::layoutFrame(540, 960, true);
    const ViewRect& v = withBanner.view;
    const ViewRect& b = withBanner.banner;
    ASSERT_TRUE(withBanner.hasBanner());
    EXPECT_TRUE(sdl::windowPointInView({270, static_cast<float>(v.y + v.h - 1)}, {540, 960}, {540, 960}, v));
    EXPECT_FALSE(sdl::windowPointInView({270, static_cast<float>(b.y + b.h / 2)}, {540, 960}, {540, 960}, v));
    // On a HiDPI screen window points are half the drawable's pixels.
    const ViewRect hidpi = sdl::fitView(1080, 1920);
    EXPECT_TRUE(sdl::windowPointInView({539.4f, 959.4f}, {540, 960}, {1080, 1920}, hidpi));
    EXPECT_FALSE(sdl::windowPointInView({540, 480}, {540, 960}, {1080, 1920}, hidpi));
}

}  // namespace
}  // namespace lv
