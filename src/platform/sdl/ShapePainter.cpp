// The drawing primitives. Straight pieces go through the straight-copy path, which the software renderer
// does far faster than turned copies or untextured triangles; shapes that look the same turned are not turned.
#include "platform/sdl/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Affine.h"
#include "platform/sdl/SdlColour.h"

namespace lv::sdl {

// Draws sprite shapes, rounded boxes and glows by reducing them to rectangular pieces or free
// quads. shape() turns two side vectors into a centre, size and angle, snaps near-straight turns
// to exactly zero, and picks a picture from the atlas. From there most work ends in piece(), which
// chooses a straight copy or fill, a turned copy, or two triangles through quad(); sheared shapes
// go to quad() directly. The painter holds references to the draw calls, atlas, view and counters,
// so they must outlive it.
ShapePainter::ShapePainter(DrawCalls& calls, bool software, ShapeAtlas& atlas, const FrameView& view, RenderStats& stats)
    : r_(calls), software_(software), atlas_(atlas), view_(view), stats_(stats) {}

void ShapePainter::setTexture(SDL_Texture* t, Colour c, SDL_BlendMode blend) {
    r_.textureLook(t, toSdl(c), blend);
}

void ShapePainter::piece(Vec2 centre, float angle, float x0, float y0, float x1, float y1, SDL_Texture* tex, const SDL_Rect* src,
                         int texSize, Colour colour, SDL_BlendMode blend) {
    // Empty or inverted pieces are dropped here, and roundedBox() leans on that: a box 40 by 20
    // with radius 10 has no height left between its corners, so its side edges and middle vanish.
    if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
    // The test is for exactly zero, which is why shape() snaps small errors in the angle first.
    if (angle == 0.0f) {
        // Edges rounded one by one, so pieces that meet share an edge and never leave a seam.
        const int X0 = static_cast<int>(std::lround(centre.x + x0)), X1 = static_cast<int>(std::lround(centre.x + x1));
        const int Y0 = static_cast<int>(std::lround(centre.y + y0)), Y1 = static_cast<int>(std::lround(centre.y + y1));
        // Rounding can close a thin piece: edges at 10.1 and 10.4 both land on 10, and nothing is
        // drawn.
        if (X1 <= X0 || Y1 <= Y0) return;
        SDL_Rect dst{X0, Y0, X1 - X0, Y1 - Y0};
        if (tex) {
            setTexture(tex, colour, blend);
            r_.copy(tex, src, dst);
        } else {
            r_.fillLook(toSdl(colour), blend);
            r_.fill(dst);
        }
        return;
    }
    // Only whole textures go this way, as the turned copy is given no source rectangle; cut pieces
    // and plain fills go on to the triangles.
    if (tex && software_ && !src) {
        // The software renderer turns a copy far faster than it fills two textured triangles.
        SDL_FRect dst{centre.x + x0, centre.y + y0, x1 - x0, y1 - y0};
        // The pivot is counted from the rectangle's top left corner, so (-x0, -y0) is the frame's
        // centre even when the piece lies off to one side of it.
        SDL_FPoint pivot{-x0, -y0};
        setTexture(tex, colour, blend);
        r_.copyTurned(tex, dst, angle, pivot);
        return;
    }
    const float rad = degToRad(angle), cs = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float x, float y) { return SDL_FPoint{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // One size serves both axes, so the texture must be square. In a 64 texel picture, a source at
    // x 32 and 32 wide gives u from 0.5 to 1.
    if (src && texSize > 0) {
        u0 = static_cast<float>(src->x) / texSize;
        v0 = static_cast<float>(src->y) / texSize;
        u1 = static_cast<float>(src->x + src->w) / texSize;
        v1 = static_cast<float>(src->y + src->h) / texSize;
    }
    quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), tex, colour, blend, u0, v0, u1, v1);
}

void ShapePainter::quad(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Texture* tex, Colour colour,
                        SDL_BlendMode blend, float u0, float v0, float u1, float v1) {
    const SDL_Color k = toSdl(colour);
    SDL_Vertex v[4] = {{p0, k, {u0, v0}}, {p1, k, {u1, v0}}, {p2, k, {u1, v1}}, {p3, k, {u0, v1}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (tex) {
        // The colour travels in the vertices, so the texture's own tint is set to plain white.
        r_.textureLook(tex, {255, 255, 255, 255}, blend);
    } else {
        r_.fillLook(k, blend);
    }
    r_.geometry(tex, v, 4, idx, 6);
}

void ShapePainter::shape(SpriteShape s, float param, Vec2 c, Vec2 u, Vec2 d, Colour colour, SDL_BlendMode blend,
                         float pxPerUnit) {
    if (colour.a <= 0.002f) return;
    // A mirrored frame is turned back, so u = (-10, 0) with d = (0, 10) becomes a straight shape
    // rather than one turned by 180 degrees.
    if (cross(u, d) < 0) u = -u;
    float w = u.length(), h = d.length();
    // Half of w + h is never less than the distance from the centre to a corner, sheared or not:
    // 30 by 40 gives 35, where a right-angled box needs 25.
    if (w < 0.3f || h < 0.3f || view_.offView(c, 0.5f * (w + h))) return;
    ++stats_.sprites;
    // The dot product over w * h is the cosine between the sides, so this allows about one degree
    // off square. Nine pieces need right angles, so a sheared rounded box takes the plain box
    // picture.
    if (std::fabs(dot(u, d)) > 0.02f * w * h) {
        // Sheared by a turned parent with an uneven scale: four free corners.
        ShapeSet& set = atlas_.shapeSet(s == SpriteShape::RoundedBox ? SpriteShape::Box : s, param);
        const float ux = u.x * 0.5f, uy = u.y * 0.5f, dx = d.x * 0.5f, dy = d.y * 0.5f;
        quad({c.x - ux - dx, c.y - uy - dy}, {c.x + ux - dx, c.y + uy - dy}, {c.x + ux + dx, c.y + uy + dy},
             {c.x - ux + dx, c.y - uy + dy}, atlas_.level(set, std::max(w, h)).texture, colour, blend);
        return;
    }
    float angle = radToDeg(std::atan2(u.y, u.x));
    if (roundShape(s) && std::fabs(w - h) < 1.0f) {
        angle = 0.0f;
    } else {
        // The step is the smallest turn that leaves the shape looking the same. At 90.02 degrees
        // with a step of 90, turns is 1 and the error 0.02, so the angle becomes 0; an odd quarter
        // turn also trades width for height.
        const float step = quarterTurnShape(s) ? 90.0f : (halfTurnShape(s) ? 180.0f : 360.0f);
        const float turns = std::round(angle / step);
        if (std::fabs(angle - turns * step) < 0.05f) {
            if (step == 90.0f && (static_cast<int>(turns) & 1)) std::swap(w, h);
            angle = 0.0f;
        }
    }
    // A straight box is a plain fill. A turned one carries a whole picture, which lets the
    // software renderer use its turned copy.
    if (s == SpriteShape::Box) {
        piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f,
              angle == 0.0f ? nullptr : atlas_.level(atlas_.shapeSet(s, 0), std::max(w, h)).texture, nullptr, 0, colour, blend);
        return;
    }
    if (s == SpriteShape::RoundedBox) {
        // A detail up to 1 is a share of half the short side, and above 1 a length in sprite
        // units. For 100 by 40, 0.5 gives 10 pixels, 6 at two pixels a unit gives 12, and 30 is
        // held to 20.
        const float detail = shapeDetail(s, param);
        const float half = 0.5f * std::min(w, h);
        roundedBox(c, angle, w, h, std::min(half, detail <= 1.0f ? detail * half : detail * pxPerUnit), colour, blend);
        return;
    }
    if (s == SpriteShape::Stripes && std::max(w, h) > 1.3f * std::min(w, h)) {
        // Bars across the long side; a tall one is a wide one turned a quarter.
        if (h > w) {
            std::swap(w, h);
            angle += 90.0f;
        }
        // The level is chosen by the longer side, so the picture is not too small for either one.
        const auto& lv = atlas_.level(atlas_.barsSet(static_cast<int>(shapeDetail(s, param))), std::max(w, h));
        piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, lv.texture, nullptr, lv.size, colour, blend);
        return;
    }
    const auto& lv = atlas_.level(atlas_.shapeSet(s, param), std::max(w, h));
    piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, lv.texture, nullptr, lv.size, colour, blend);
}

void ShapePainter::roundedBox(Vec2 c, float angle, float w, float h, float radius, Colour colour, SDL_BlendMode blend) {
    // A corner this small is not worth nine pieces, so the box becomes one plain fill.
    if (radius < 0.75f) {
        piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, nullptr, nullptr, 0, colour, blend);
        return;
    }
    const auto& lv = atlas_.level(atlas_.shapeSet(SpriteShape::Circle, 0), 2.0f * radius);
    SDL_Texture* t = lv.texture;
    const int T = lv.size, H = T / 2;
    // With w 100 and radius 10 the cuts fall at -50, -40, 40 and 50. The radius must not exceed
    // half the short side, or the corners would overlap.
    const float x0 = -w * 0.5f, x1 = x0 + radius, x3 = w * 0.5f, x2 = x3 - radius;
    const float y0 = -h * 0.5f, y1 = y0 + radius, y3 = h * 0.5f, y2 = y3 - radius;
    const SDL_Rect tl{0, 0, H, H}, tr{H, 0, H, H}, bl{0, H, H, H}, br{H, H, H, H};
    // Two texels astride the circle's middle, 31 and 32 of 64, are stretched along each edge, so
    // it fades as the corners do where they meet.
    const SDL_Rect top{H - 1, 0, 2, H}, bottom{H - 1, H, 2, H}, left{0, H - 1, H, 2}, right{H, H - 1, H, 2};
    // Neighbours use the very same cut values, so they meet without laying a translucent colour
    // down twice.
    piece(c, angle, x0, y0, x1, y1, t, &tl, T, colour, blend);
    piece(c, angle, x2, y0, x3, y1, t, &tr, T, colour, blend);
    piece(c, angle, x0, y2, x1, y3, t, &bl, T, colour, blend);
    piece(c, angle, x2, y2, x3, y3, t, &br, T, colour, blend);
    piece(c, angle, x1, y0, x2, y1, t, &top, T, colour, blend);
    piece(c, angle, x1, y2, x2, y3, t, &bottom, T, colour, blend);
    piece(c, angle, x0, y1, x1, y2, t, &left, T, colour, blend);
    piece(c, angle, x2, y1, x3, y2, t, &right, T, colour, blend);
    piece(c, angle, x1, y1, x2, y2, nullptr, nullptr, 0, colour, blend);
}

void ShapePainter::glow(Vec2 c, float rx, float ry, Colour colour) {
    // The larger radius serves as the margin for the view test, and twice that radius picks the
    // picture: 30 by 10 asks for 60 pixels.
    if (colour.a <= 0.004f || rx < 0.5f || ry < 0.5f || view_.offView(c, std::max(rx, ry))) return;
    const auto& lv = atlas_.level(atlas_.shapeSet(SpriteShape::Glow, 0), 2.0f * std::max(rx, ry));
    piece(c, 0.0f, -rx, -ry, rx, ry, lv.texture, nullptr, lv.size, colour, SDL_BLENDMODE_ADD);
}

}  // namespace lv::sdl
