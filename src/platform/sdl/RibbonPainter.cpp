// Ribbons through points: lines and trails as mitred strips of triangles, or, on the software renderer, their
// glow as straight copies of the soft stripe and rows of soft dots.
#include "platform/sdl/RibbonPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlColour.h"

namespace lv::sdl {

RibbonPainter::RibbonPainter(SDL_Renderer* renderer, ShapeAtlas& atlas, const FrameView& view)
    : r_(renderer), atlas_(atlas), view_(view) {}

void RibbonPainter::strip(const std::vector<StripPoint>& pts, float widthFactor, SDL_Texture* tex, SDL_BlendMode blend,
                          float alphaFactor, float whiten) {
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
        const float cosHalf = std::max(0.35f, std::fabs(dot(miter, normalOut.lengthSquared() > 0.5f ? normalOut : normalIn)));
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
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, blend);
    } else {
        SDL_SetRenderDrawBlendMode(r_, blend);
    }
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void RibbonPainter::glowAlong(const std::vector<StripPoint>& pts, float widthFactor, float alphaFactor) {
    const auto& lv = atlas_.level(atlas_.shapeSet(SpriteShape::Glow, 0), 64.0f);
    SDL_SetTextureBlendMode(lv.texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureBlendMode(atlas_.softStripe(), SDL_BLENDMODE_ADD);
    SDL_SetTextureBlendMode(atlas_.softStripeAcross(), SDL_BLENDMODE_ADD);
    constexpr float overlap = 2.5f;  // dots over any point of the ribbon
    auto tint = [](SDL_Texture* t, Colour c) {
        const SDL_Color k = toSdl(c);
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
        return k.a > 0;
    };
    auto dot = [&](Vec2 c, float rad, Colour col) {
        if (view_.offView(c, rad)) return;
        col.a *= alphaFactor / overlap * 3.5f;  // the dot is narrower than the stripe: as bright at the sides
        if (!tint(lv.texture, col)) return;
        SDL_Rect dst{static_cast<int>(std::lround(c.x - rad)), static_cast<int>(std::lround(c.y - rad)),
                     static_cast<int>(std::lround(2 * rad)), static_cast<int>(std::lround(2 * rad))};
        SDL_RenderCopy(r_, lv.texture, nullptr, &dst);
    };
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const StripPoint& a = pts[i - 1];
        const StripPoint& b = pts[i];
        const float len = distance(a.p, b.p);
        const float r0 = std::max(1.0f, a.halfWidth * widthFactor), r1 = std::max(1.0f, b.halfWidth * widthFactor);
        const bool level = std::fabs(a.p.y - b.p.y) < 0.5f, upright = std::fabs(a.p.x - b.p.x) < 0.5f;
        if ((level || upright) && std::fabs(r0 - r1) < 0.5f && len > 2.0f * r0) {
            // Pieces of a few dozen pixels keep the colour gradient.
            const int pieces = std::max(1, static_cast<int>(len / 32.0f));
            for (int k = 0; k < pieces; ++k) {
                const Vec2 p0 = lerp(a.p, b.p, static_cast<float>(k) / pieces),
                           p1 = lerp(a.p, b.p, static_cast<float>(k + 1) / pieces);
                Colour col = lerp(a.colour, b.colour, (k + 0.5f) / pieces);
                col.a *= alphaFactor;
                SDL_Texture* t = level ? atlas_.softStripe() : atlas_.softStripeAcross();
                if (!tint(t, col)) continue;
                const int x0 = static_cast<int>(std::lround(level ? std::min(p0.x, p1.x) : p0.x - r0));
                const int x1 = static_cast<int>(std::lround(level ? std::max(p0.x, p1.x) : p0.x + r0));
                const int y0 = static_cast<int>(std::lround(level ? p0.y - r0 : std::min(p0.y, p1.y)));
                const int y1 = static_cast<int>(std::lround(level ? p0.y + r0 : std::max(p0.y, p1.y)));
                SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
                SDL_RenderCopy(r_, t, nullptr, &dst);
            }
            // Soft round ends where the ribbon starts or stops.
            if (i == 1) dot(a.p, r0 * 0.7f, a.colour);
            if (i + 1 == pts.size()) dot(b.p, r1 * 0.7f, b.colour);
            continue;
        }
        const int steps = std::max(1, static_cast<int>(std::ceil(len * overlap / std::max(1.0f, std::min(r0, r1)) * 0.5f)));
        for (int k = (i == 1 ? 0 : 1); k <= steps; ++k) {
            const float t = static_cast<float>(k) / steps;
            dot(lerp(a.p, b.p, t), lerp(r0, r1, t), lerp(a.colour, b.colour, t));
        }
    }
}

}  // namespace lv::sdl
