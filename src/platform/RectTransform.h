// Where a widget stands on the interface canvas: 540 x 960 canvas pixels, scaled to the view and placed in it.
#pragma once
#include "platform/Math.h"

namespace lv {

constexpr Vec2 kCanvasSize{540.0f, 960.0f};

// Anchor is a fraction of the canvas (0,0 top-left, 1,1 bottom-right), position an offset from it in canvas
// pixels, pivot the fraction of the widget's own size at that point.
struct RectTransform {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 40.0f};
    Vec2 pivot{0.5f, 0.5f};

    // In canvas pixels: min is top-left.
    Rect canvasRect() const;
};

// What a notch or a home bar covers of a screen's edges, in the screen's pixels.
struct ScreenInsets {
    float top = 0.0f, right = 0.0f, bottom = 0.0f, left = 0.0f;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

// Where the canvas stands on a screen: as large as it fits inside the screen's safe area, and centred there. A
// view taller than 9:16 shows the world above and below it; a 9:16 view with no insets is the canvas itself.
struct CanvasFit {
    float scale = 1.0f;  // screen pixels per canvas pixel
    Vec2 origin;         // the canvas's top-left corner on the screen
    Vec2 toScreen(Vec2 canvas) const { return origin + canvas * scale; }
    Vec2 toCanvas(Vec2 screen) const { return (screen - origin) / scale; }
};
CanvasFit fitCanvas(Vec2 screen, const ScreenInsets& safe = {});

// A picture as large as the whole canvas is a screen's backdrop (a dimming panel, a screen's own background):
// it covers the whole view, beyond the canvas, and takes every press there.
bool coversCanvas(const Rect& canvasRect);

}  // namespace lv
