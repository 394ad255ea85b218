// Ribbons through a row of points, for lines and trails: mitred strips of triangles, and the cheaper glow
// the software renderer draws them with.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/Colour.h"
#include "platform/Math.h"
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
    RibbonPainter(SDL_Renderer* renderer, ShapeAtlas& atlas, const FrameView& view);

    // A ribbon through the points, mitred at the joints; textured with the soft stripe when `tex` is set.
    void strip(const std::vector<StripPoint>& pts, float widthFactor, SDL_Texture* tex, SDL_BlendMode blend, float alphaFactor,
               float whiten = 0.0f);

    // The software renderer fills textured triangles several times slower than it copies straight
    // rectangles. There a level or upright stretch of glowing ribbon (a laser) is a straight copy of the soft
    // stripe, and any other stretch a row of overlapping soft dots, which looks the same for far less.
    void glowAlong(const std::vector<StripPoint>& pts, float widthFactor, float alphaFactor);

private:
    SDL_Renderer* r_;
    ShapeAtlas& atlas_;
    const FrameView& view_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace lv::sdl
