// Where a widget stands on the interface canvas: 540 x 960 canvas pixels, scaled to the view.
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

}  // namespace lv
