// A widget's rectangle on the canvas from its anchor, offset, size and pivot.
#include "platform/RectTransform.h"

#include <algorithm>

namespace lv {

Rect RectTransform::canvasRect() const {
    // With the default anchor, pivot and size and no offset, the corner is 270 - 50 = 220 across
    // and 480 - 20 = 460 down.
    const Vec2 topLeft{anchor.x * kCanvasSize.x + position.x - pivot.x * size.x,
                       anchor.y * kCanvasSize.y + position.y - pivot.y * size.y};
    return {topLeft, topLeft + size};
}

CanvasFit fitCanvas(Vec2 screen, const ScreenInsets& safe) {
    // At least one pixel remains when insets exceed the screen, keeping the scale positive for
    // toCanvas, which divides by it.
    const float w = std::max(1.0f, screen.x - safe.left - safe.right);
    const float h = std::max(1.0f, screen.y - safe.top - safe.bottom);
    CanvasFit fit;
    // The tighter axis decides: 1080 x 2400 without insets gives min(2, 2.5) = 2, leaving 240
    // pixels above and below.
    fit.scale = std::min(w / kCanvasSize.x, h / kCanvasSize.y);
    if (!(fit.scale > 0.0f)) fit.scale = 1.0f;
    fit.origin = {safe.left + (w - kCanvasSize.x * fit.scale) * 0.5f, safe.top + (h - kCanvasSize.y * fit.scale) * 0.5f};
    return fit;
}

bool coversCanvas(const Rect& r) {
    // Touching the edges exactly counts; there is no tolerance for rounding.
    return r.min.x <= 0.0f && r.min.y <= 0.0f && r.max.x >= kCanvasSize.x && r.max.y >= kCanvasSize.y;
}

}  // namespace lv
