// The letterbox: where the 9:16 game view sits in a window of any shape, and window positions in view pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/ViewFit.h"

namespace lv {
namespace {

using sdl::ViewRect;

TEST(ViewFitTest, TheViewIsTheLargestCentredPortraitRectangle) {
    struct Case {
        int w, h;
        ViewRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      {1080, 1920, {0, 0, 1080, 1920}}, {1000, 1000, {218, 0, 563, 1000}},
        {1920, 1080, {656, 0, 608, 1080}}, {400, 1200, {0, 244, 400, 711}},  {0, 600, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(sdl::fitView(c.w, c.h), c.expected);
    }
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
    // Tall window: bars above and below.
    const ViewRect tall = sdl::fitView(400, 1200);
    EXPECT_EQ(sdl::windowToView({200, 244 + 100}, {400, 1200}, {400, 1200}, tall), (Vec2{200, 100}));
}

}  // namespace
}  // namespace lv
