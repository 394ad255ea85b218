/*
 * Fits the game picture into a drawable area and maps window positions into the fitted rectangle.
 * Neither function keeps state: the caller hands the rectangle from the first to the second, along
 * with the same drawable size.
 */
#include "platform/sdl/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace lv::sdl {

ViewRect fitView(int drawableW, int drawableH) {
    if (drawableW <= 0 || drawableH <= 0) return {};
    ViewRect r;
    if (static_cast<float>(drawableW) > kViewAspect * static_cast<float>(drawableH)) {
        // Wider than the game: bars left and right.
        r.h = drawableH;
        // At 1920 x 1080, 607.5 rounds to 608 and x becomes 656.
        r.w = std::max(1, static_cast<int>(std::lround(drawableH * kViewAspect)));
        r.x = (drawableW - r.w) / 2;
    } else {
        r.w = drawableW;
        r.h = std::max(1, static_cast<int>(std::lround(drawableW / kViewAspect)));
        r.h = std::min(r.h, drawableH);
        r.y = (drawableH - r.h) / 2;
    }
    return r;
}

Vec2 windowToView(Vec2 windowPos, Vec2 windowSize, Vec2 drawableSize, const ViewRect& view) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    const float px = windowPos.x * sx - static_cast<float>(view.x);
    const float py = windowPos.y * sy - static_cast<float>(view.y);
    // The last pixel is w - 1, and an empty view gives 0.
    return {std::clamp(px, 0.0f, static_cast<float>(std::max(0, view.w - 1))),
            std::clamp(py, 0.0f, static_cast<float>(std::max(0, view.h - 1)))};
}

}  // namespace lv::sdl
