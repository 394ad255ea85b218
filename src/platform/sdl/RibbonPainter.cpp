// Ribbons through points: lines and trails as mitred strips of triangles, their glow a strip of the soft
// stripe with soft round ends.
#include "platform/sdl/RibbonPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlColour.h"

namespace lv::sdl {

RibbonPainter::RibbonPainter(DrawCalls& calls, ShapeAtlas& atlas, const FrameView& view)
    : r_(calls), atlas_(atlas), view_(view) {}

void RibbonPainter::strip(const std::vector<StripPoint>& pts, float widthFactor, SDL_Texture* tex, SDL_BlendMode blend,
                          float alphaFactor, float whiten, float sharpest) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    verts_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 dirIn = i > 0 ? (pts[i].p - pts[i - 1].p).normalized() : Vec2{};
        Vec2 dirOut = i + 1 < n ? (pts[i + 1].p - pts[i].p).normalized() : Vec2{};
        if (i == 0) dirIn = dirOut;
        if (i + 1 == n) dirOut = dirIn;
        Vec2 normalIn{-dirIn.y, dirIn.x}, normalOut{-dirOut.y, dirOut.x};
        Vec2 miter = (normalIn + normalOut).normalized();
        if (miter.lengthSquared() < 0.5f) miter = normalOut.lengthSquared() > 0.5f ? normalOut : Vec2{0, 1};
        const float cosHalf = std::max(sharpest, std::fabs(dot(miter, normalOut.lengthSquared() > 0.5f ? normalOut : normalIn)));
        const float hw = pts[i].halfWidth * widthFactor / cosHalf;
        Colour col = lerp(pts[i].colour, Colour::white().withAlpha(pts[i].colour.a), whiten);
        col.a *= alphaFactor;
        const SDL_Color k = toSdl(col);
        const Vec2 a = pts[i].p + miter * hw, b = pts[i].p - miter * hw;
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        verts_.push_back({{a.x, a.y}, k, {u, 0.0f}});
        verts_.push_back({{b.x, b.y}, k, {u, 1.0f}});
        if (i + 1 < n) {
            const int base = static_cast<int>(2 * i);
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
        }
    }
    if (tex) {
        r_.textureLook(tex, {255, 255, 255, 255}, blend);
    } else {
        r_.fillLook({255, 255, 255, 255}, blend);
    }
    r_.geometry(tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

void RibbonPainter::glowAlong(const std::vector<StripPoint>& pts, float widthFactor, float alphaFactor, GlowEnds ends) {
    // A strip folds over itself where the path turns back (a ball drawn a little behind its last tick, a
    // trail whose ball sits nearly still), which shows as a spike: points less than a pixel on, and points that
    // turn back, are left out of the glow.
    glowPts_.clear();
    for (const StripPoint& p : pts) {
        const std::size_t n = glowPts_.size();
        if (n >= 1 && distance(glowPts_.back().p, p.p) < 1.0f) continue;
        if (n >= 2 && dot(glowPts_[n - 1].p - glowPts_[n - 2].p, p.p - glowPts_[n - 1].p) < 0.0f) continue;
        glowPts_.push_back(p);
    }
    if (glowPts_.size() < 2) return;
    // Round ends: the strip narrows to nothing over its end pieces and a dot as wide as it rounds them off.
    const float endSize = ends == GlowEnds::Round ? 1.0f : 0.7f;
    const StripPoint first = glowPts_.front(), last = glowPts_.back();
    if (ends == GlowEnds::Round) glowPts_.front().halfWidth = glowPts_.back().halfWidth = 0.0f;
    strip(glowPts_, widthFactor, atlas_.softStripe(), SDL_BLENDMODE_ADD, alphaFactor, 0.0f, 0.7f);
    const auto& lv = atlas_.level(atlas_.shapeSet(SpriteShape::Glow, 0), 64.0f);
    auto end = [&](const StripPoint& p) {
        const float rad = std::max(1.0f, p.halfWidth * widthFactor) * endSize;
        if (view_.offView(p.p, rad)) return;
        Colour col = p.colour;
        col.a *= alphaFactor * 1.4f;  // the dot is narrower than the stripe: as bright at the sides
        const SDL_Color k = toSdl(col);
        if (k.a == 0) return;
        r_.textureLook(lv.texture, k, SDL_BLENDMODE_ADD);
        SDL_Rect dst{static_cast<int>(std::lround(p.p.x - rad)), static_cast<int>(std::lround(p.p.y - rad)),
                     static_cast<int>(std::lround(2 * rad)), static_cast<int>(std::lround(2 * rad))};
        r_.copy(lv.texture, nullptr, dst);
    };
    end(first);
    end(last);
}

}  // namespace lv::sdl
