// The renderer's drawing primitives: pieces of a picture, straight or turned; free quads; the sprite shapes
// at any size and turn; rounded boxes in nine pieces; soft glows added to what is under them.
#pragma once
#include <SDL.h>

#include "platform/Colour.h"
#include "platform/Math.h"
#include "platform/SpriteShape.h"
#include "platform/sdl/DrawCalls.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/ShapeAtlas.h"

namespace lv::sdl {

class ShapePainter {
public:
    ShapePainter(DrawCalls& calls, bool software, ShapeAtlas& atlas, const FrameView& view, RenderStats& stats);

    // Tints the texture and sets how it is blended.
    void setTexture(SDL_Texture* t, Colour c, SDL_BlendMode blend);

    // A piece of picture in a frame turned by `angle` (screen degrees, clockwise) about `centre`: local
    // coordinates are pixels from the centre, y down. `src` is in texels (null: the whole texture); no
    // texture fills with the colour.
    void piece(Vec2 centre, float angle, float x0, float y0, float x1, float y1, SDL_Texture* tex, const SDL_Rect* src,
               int texSize, Colour colour, SDL_BlendMode blend);

    // Any four corners (top-left, top-right, bottom-right, bottom-left of the picture).
    void quad(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Texture* tex, Colour colour, SDL_BlendMode blend,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

    // A shape whose picture spans `u` (its width, left to right) and `d` (its height, top to bottom) on
    // screen around `c`. Every shape is the same mirrored left to right, so a mirror costs nothing.
    // `pxPerUnit` turns the sprite's own units into pixels (for corner radii given as lengths).
    void shape(SpriteShape s, float param, Vec2 c, Vec2 u, Vec2 d, Colour colour, SDL_BlendMode blend, float pxPerUnit);

    // Nine pieces: four corners cut from the circle, four edges stretched from its middle, a solid middle.
    void roundedBox(Vec2 c, float angle, float w, float h, float radius, Colour colour, SDL_BlendMode blend);

    // A soft round glow, added to what is under it.
    void glow(Vec2 c, float rx, float ry, Colour colour);

private:
    DrawCalls& r_;
    bool software_;
    ShapeAtlas& atlas_;
    const FrameView& view_;
    RenderStats& stats_;
};

}  // namespace lv::sdl
