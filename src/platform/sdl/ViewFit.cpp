/*
 * Fits a portrait view, and optionally a banner strip, into a drawable area, then maps window
 * positions onto the result. layoutFrame settles the aspect through shapeAspect, has fitView
 * centre the view, and then moves or shrinks it so the banner fits underneath. The rectangles it
 * returns are what the remaining functions measure against. Nothing is stored between calls, so
 * positions must be mapped with the layout currently drawn.
 */
#include "platform/sdl/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace lv::sdl {

float shapeAspect(int w, int h) {
    // A strip can use up a short window's whole height (1000 x 100 leaves -39), so this also keeps
    // callers' divisors positive.
    if (w <= 0 || h <= 0) return kViewAspect;
    return std::clamp(static_cast<float>(w) / static_cast<float>(h), kTallestAspect, kViewAspect);
}

ViewRect fitView(int drawableW, int drawableH, float aspect) {
    if (drawableW <= 0 || drawableH <= 0) return {};
    if (aspect <= 0.0f) aspect = shapeAspect(drawableW, drawableH);
    ViewRect r;
    if (static_cast<float>(drawableW) > aspect * static_cast<float>(drawableH)) {
        // Wider than the view: bars left and right.
        r.h = drawableH;
        // Rounding could reach zero or pass the drawable's edge, hence both bounds.
        r.w = std::min(drawableW, std::max(1, static_cast<int>(std::lround(drawableH * aspect))));
        r.x = (drawableW - r.w) / 2;
    } else {
        r.w = drawableW;
        r.h = std::max(1, static_cast<int>(std::lround(drawableW / aspect)));
        r.h = std::min(r.h, drawableH);
        r.y = (drawableH - r.h) / 2;
    }
    return r;
}

FrameLayout layoutFrame(int drawableW, int drawableH, bool banner, float aspect, int bottomInset) {
    FrameLayout out;
    // The home bar's pixels are the banner's to keep clear of; with no banner the view goes under it.
    const int below = banner ? std::clamp(bottomInset, 0, drawableH / 4) : 0;
    if (aspect <= 0.0f) {
        // The window's own shape, less the banner's strip and the home bar below it when one shows.
        const int strip = banner ? static_cast<int>(std::lround(drawableW * kBannerHeightPerWidth)) : 0;
        aspect = shapeAspect(drawableW, drawableH - strip - below);
    }
    out.view = fitView(drawableW, drawableH, aspect);
    if (!banner || out.view.w <= 0) return out;
    int strip = static_cast<int>(std::lround(out.view.w * kBannerHeightPerWidth));
    const int room = drawableH - below;  // what the view and the banner share
    if (room - out.view.h < strip) {
        // No bar tall enough: the view shrinks until it and its banner fit the height together.
        const float viewH = static_cast<float>(room) / (1.0f + aspect * kBannerHeightPerWidth);
        out.view.w = std::min(drawableW, std::max(1, static_cast<int>(std::lround(viewH * aspect))));
        strip = static_cast<int>(std::lround(out.view.w * kBannerHeightPerWidth));
        // Taken as the remainder, not rounded from viewH, so view and strip add up to room
        // exactly.
        out.view.h = std::max(1, room - strip);
        out.view.x = (drawableW - out.view.w) / 2;
        out.view.y = 0;
    } else {
        // Stays centred unless the strip would overlap; this branch guarantees the result is not
        // negative.
        out.view.y = std::min(out.view.y, room - strip - out.view.h);
    }
    out.banner = {out.view.x, room - strip, out.view.w, strip};
    return out;
}

int belowBanner(const FrameLayout& layout, int drawableH) {
    return layout.hasBanner() ? std::max(0, drawableH - (layout.banner.y + layout.banner.h)) : 0;
}

Rect bannerInView(const FrameLayout& layout) {
    const ViewRect& v = layout.view;
    const ViewRect& b = layout.banner;
    if (v.w <= 0 || v.h <= 0) return {};
    const float w = static_cast<float>(v.w), h = static_cast<float>(v.h);
    return {{(b.x - v.x) / w, (b.y - v.y) / h}, {(b.x + b.w - v.x) / w, (b.y + b.h - v.y) / h}};
}

bool windowPointInView(Vec2 windowPos, Vec2 windowSize, Vec2 drawableSize, const ViewRect& view) {
    // Scales points to pixels; an empty window size falls back to 1 instead of dividing by zero.
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    const float px = windowPos.x * sx - static_cast<float>(view.x);
    const float py = windowPos.y * sy - static_cast<float>(view.y);
    // Right and bottom edges are exclusive, so adjoining banner pixels don't count as view.
    return px >= 0.0f && py >= 0.0f && px < static_cast<float>(view.w) && py < static_cast<float>(view.h);
}

Vec2 windowToView(Vec2 windowPos, Vec2 windowSize, Vec2 drawableSize, const ViewRect& view) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    const float px = windowPos.x * sx - static_cast<float>(view.x);
    const float py = windowPos.y * sy - static_cast<float>(view.y);
    // The last pixel is w - 1; the inner max keeps clamp's bounds ordered for an empty view.
    return {std::clamp(px, 0.0f, static_cast<float>(std::max(0, view.w - 1))),
            std::clamp(py, 0.0f, static_cast<float>(std::max(0, view.h - 1)))};
}

}  // namespace lv::sdl
