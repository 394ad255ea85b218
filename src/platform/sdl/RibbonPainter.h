// Ribbons through a row of points, for lines and trails: mitred strips of triangles, plain or textured with
// the soft stripe for their glow.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/Colour.h"
#include "platform/Math.h"
#include "platform/sdl/DrawCalls.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/ShapeAtlas.h"

namespace lv::sdl {

struct StripPoint {
    Vec2 p;
    float halfWidth;
    Colour colour;
};

class RibbonPainter {
public:
    RibbonPainter(DrawCalls& calls, ShapeAtlas& atlas, const FrameView& view);

    // A ribbon through the points, mitred at the joints; textured with the soft stripe when `tex` is set.
    // `sharpest` bounds how far a mitre reaches at a sharp turn: 1 / sharpest widths at most.
    void strip(const std::vector<StripPoint>& pts, float widthFactor, SDL_Texture* tex, SDL_BlendMode blend, float alphaFactor,
               float whiten = 0.0f, float sharpest = 0.35f);

    // How a glow ends: square with a small soft dot (a laser's beam), or narrowing into a dot as wide as the
    // glow (the head of a trail).
    enum class GlowEnds { Square, Round };
    // The glow around a ribbon: one strip of the soft stripe, added, with a soft round dot at each end.
    void glowAlong(const std::vector<StripPoint>& pts, float widthFactor, float alphaFactor, GlowEnds ends);

private:
    DrawCalls& r_;
    ShapeAtlas& atlas_;
    const FrameView& view_;
    std::vector<StripPoint> glowPts_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace lv::sdl
