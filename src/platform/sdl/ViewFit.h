// Where the game view sits inside a window of any shape, and how window positions of the mouse and fingers
// become pixels of that view. The view takes the window's own shape for any portrait shape from 9:16 to 9:21
// (the camera's width follows it), and is letterboxed outside that range. Pure arithmetic, no SDL, so it is
// tested without a window.
#pragma once
#include "platform/Math.h"

namespace lv::sdl {

constexpr float kViewAspect = 9.0f / 16.0f;     // width over height: the widest view
constexpr float kTallestAspect = 9.0f / 21.0f;  // the tallest

// A rectangle of whole pixels of the window's drawable area.
struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const ViewRect&) const = default;
};

// The view's shape for an area of w x h pixels: its own, held between 9:21 and 9:16.
float shapeAspect(int w, int h);

// The largest rectangle of `aspect` (width over height; 0: the area's own shape, as shapeAspect holds it)
// centred in a drawable area of w x h pixels.
ViewRect fitView(int drawableW, int drawableH, float aspect = 0.0f);

// A banner is as wide as the view and as tall as a standard 320 x 50 banner on a 360-wide phone is.
constexpr float kBannerHeightPerWidth = 50.0f / 360.0f;

// The view and the banner below it (empty while no banner shows). The banner stands at the bottom of the
// window, above the `bottomInset` pixels a phone keeps for its home bar (the safe area's bottom), never over the
// view. A view of the window's own shape (`aspect` 0) leaves the banner its strip and takes the shape of what is
// left. A view of a given shape (a run's, which keeps the shape its camera was made with) lets the banner take
// the bar below it where there is one, moving up as far as it must; only when the bars are too small does it
// shrink to leave it room. Without a banner the view is drawn under the home bar as well.
struct FrameLayout {
    ViewRect view;
    ViewRect banner;
    bool hasBanner() const { return banner.w > 0 && banner.h > 0; }
};
FrameLayout layoutFrame(int drawableW, int drawableH, bool banner, float aspect = 0.0f, int bottomInset = 0);

// The pixels a layout leaves below its banner (the home bar's), 0 without a banner.
int belowBanner(const FrameLayout& layout, int drawableH);

// Where the layout's banner stands in fractions of its view (y from 1 down: below the view).
Rect bannerInView(const FrameLayout& layout);

// A position in window coordinates (which are points, not pixels, on a HiDPI screen) in pixels of the view,
// origin at its top-left; positions over the bars are held at the view's nearest edge.
Vec2 windowToView(Vec2 windowPos, Vec2 windowSize, Vec2 drawableSize, const ViewRect& view);

// Whether a window position lies on the view itself. A press that begins off it (on a bar or on the banner) is
// not the game's: held at the nearest edge it would press whatever sits there. A drag that began on the view
// may leave it and is held at the edge.
bool windowPointInView(Vec2 windowPos, Vec2 windowSize, Vec2 drawableSize, const ViewRect& view);

}  // namespace lv::sdl
