// The renderer. Everything the game shows is drawn here from pictures made at start-up: shapes are drawn
// once, anti-aliased, into textures of a few sizes and then tinted, scaled and turned copies of them are
// put on screen. The software renderer pays for every pixel it touches, and far more for turned copies and
// for untextured triangles than for straight copies; so glows are drawn at their own size, things that look
// the same turned are not turned, and straight rectangles go through the straight-copy path.
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "platform/sdl/ShapeArt.h"

#ifndef LV_FONT_PATH
#define LV_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef LV_FONT_BOLD_PATH
#define LV_FONT_BOLD_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace lv::sdl {
namespace {

constexpr int kShapeCount = static_cast<int>(SpriteShape::Heart) + 1;
constexpr int kTopSize = 128;    // made at start-up, with its halvings down to kSmallest
constexpr int kLargeSize = 256;  // made the first time something is drawn bigger than the top size
constexpr int kSmallest = 16;
constexpr float kLightGain = 0.8f;
constexpr float kLineGlowWidth = 3.5f;  // a line's glow, in widths of the line
constexpr int kTextKeepFrames = 120;    // text unused this long is let go
constexpr std::size_t kTextCacheSoftLimit = 96;

// A 2 x 3 affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise on a y-up plane.
    static Affine rotate(float degrees) {
        const float r = degToRad(degrees), cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// How the animators and pressed buttons above an object change its drawing and its children's.
struct Look {
    Affine m;  // world to world, or canvas to canvas
    float alpha = 1.0f;
    float shade = 1.0f;  // brightness factor (a held button darkens)
};

Uint8 to8(float v) {
    return static_cast<Uint8>(std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255));
}
SDL_Color toSdl(Colour c) {
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Colour applyLook(Colour c, const Look& look) {
    return {c.r * look.shade, c.g * look.shade, c.b * look.shade, c.a * look.alpha};
}

struct ShapeKey {
    int shape;
    int detail;  // shapeDetail() in hundredths
    bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const { return static_cast<std::size_t>(k.shape * 100003 + k.detail); }
};

// One shape at several sizes, largest first.
struct ShapeSet {
    struct Level {
        SDL_Texture* texture;
        int size;
    };
    std::vector<Level> levels;
    SpriteShape shape{};
    float detail = 0.0f;
    bool bars = false;  // stripes across a full square rather than a disc
};

struct TextEntry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* halo = nullptr;  // blurred copy behind glowing labels
    int w = 0, h = 0;
    int pad = 0;  // the halo's margin on each side
    std::uint64_t lastUsed = 0;
};

// Items of the world pass, drawn back to front.
struct WorldItem {
    enum Kind { Sprite, Light, Line, TrailRibbon, Particles } kind;
    int order;
    std::size_t object;
    std::size_t component;
    const Component* what;
};

struct WidgetItem {
    enum Kind { Picture, Text, Frame } kind;
    int order;
    std::size_t object;
    std::size_t component;
    const Component* what;
    const Widget* rectOf;  // the widget whose rectangle an outline goes round
};

// A tiny hash for the backdrop's specks: the same cell always gives the same stars.
std::uint32_t hash2(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* r = nullptr;
    bool software = false;
    std::unordered_map<ShapeKey, ShapeSet, ShapeKeyHash> shapes;
    SDL_Texture* soft = nullptr;               // a soft stripe across its height, for glowing lines and trails
    SDL_Texture* softAcross = nullptr;         // the same stripe across its width
    std::unordered_map<int, TTF_Font*> fonts;  // by size * 2 + bold
    bool fontsOk = false;
    bool ttfStarted = false;
    std::unordered_map<std::string, TextEntry> texts;
    std::uint64_t frame = 0;
    RenderStats stats;

    // Per frame.
    int viewW = 0, viewH = 0;
    Vec2 cameraPos;
    float ppu = 1.0f;  // pixels per world unit
    float canvasScale = 1.0f;
    Vec2 canvasOrigin;
    float interp = 1.0f;
    double twinkleClock = 0.0;  // the scene's real time: the same frames twinkle the same way
    std::unordered_map<const GameObject*, Look> worldLooks, canvasLooks;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    ~Impl() {
        for (auto& [k, set] : shapes)
            for (auto& l : set.levels) SDL_DestroyTexture(l.texture);
        for (auto& [k, t] : texts) {
            SDL_DestroyTexture(t.texture);
            if (t.halo) SDL_DestroyTexture(t.halo);
        }
        if (soft) SDL_DestroyTexture(soft);
        if (softAcross) SDL_DestroyTexture(softAcross);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (ttfStarted) TTF_Quit();
    }

    // ---- pictures -------------------------------------------------------------------------------------

    SDL_Texture* upload(const ShapeImage& img) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.size, img.size);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, img.argb.data(), img.size * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    SDL_Texture* uploadShape(const ShapeImage& img, SpriteShape shape) {
        SDL_Texture* t = upload(img);
        // Glows are smooth enough to sample nearest, which the software renderer does faster.
        if (t && software && shape == SpriteShape::Glow) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        return t;
    }

    static ShapeKey keyOf(SpriteShape shape, float param) {
        // Rounded boxes are drawn in nine pieces cut from the circle, whatever their corners.
        if (shape == SpriteShape::RoundedBox) return {static_cast<int>(SpriteShape::Circle), 0};
        return {static_cast<int>(shape), static_cast<int>(std::lround(shapeDetail(shape, param) * 100.0f))};
    }

    ShapeSet makeSet(SpriteShape shape, float detail, ShapeImage top) {
        ShapeSet set;
        set.shape = shape;
        set.detail = detail;
        for (ShapeImage img = std::move(top);; img = halve(img)) {
            if (SDL_Texture* t = uploadShape(img, shape)) set.levels.push_back({t, img.size});
            if (img.size <= kSmallest) break;
        }
        return set;
    }

    // Every shape with its usual detail, drawn side by side on a few threads.
    bool makeStandardShapes() {
        std::array<ShapeImage, kShapeCount> made;
        std::vector<std::thread> threads;
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                for (int s = static_cast<int>(w); s < kShapeCount; s += static_cast<int>(workers)) {
                    auto shape = static_cast<SpriteShape>(s);
                    if (shape != SpriteShape::RoundedBox) made[s] = rasterizeShape(shape, shapeDetail(shape, 0.0f), kTopSize);
                }
            });
        for (auto& t : threads) t.join();
        for (int s = 0; s < kShapeCount; ++s) {
            auto shape = static_cast<SpriteShape>(s);
            if (shape == SpriteShape::RoundedBox) continue;
            ShapeSet set = makeSet(shape, shapeDetail(shape, 0.0f), std::move(made[s]));
            if (set.levels.empty()) return false;
            shapes.emplace(keyOf(shape, 0.0f), std::move(set));
        }
        return true;
    }

    ShapeSet& shapeSet(SpriteShape shape, float param) {
        const ShapeKey key = keyOf(shape, param);
        auto it = shapes.find(key);
        if (it != shapes.end()) return it->second;
        const SpriteShape drawn = static_cast<SpriteShape>(key.shape);
        const float detail = key.detail / 100.0f;
        return shapes.emplace(key, makeSet(drawn, detail, rasterizeShape(drawn, detail, kTopSize))).first->second;
    }

    // The long form of stripes, kept under a shape number of its own.
    ShapeSet& barsSet(int count) {
        const ShapeKey key{kShapeCount, count * 100};
        auto it = shapes.find(key);
        if (it != shapes.end()) return it->second;
        ShapeSet set = makeSet(SpriteShape::Stripes, static_cast<float>(count), rasterizeBars(count, kTopSize));
        set.bars = true;
        return shapes.emplace(key, std::move(set)).first->second;
    }

    // The smallest picture of the set that still covers `px` pixels, making the large one when needed.
    const ShapeSet::Level& level(ShapeSet& set, float px) {
        if (px > kTopSize * 1.25f && set.levels.front().size < kLargeSize) {
            const ShapeImage big = set.bars ? rasterizeBars(static_cast<int>(set.detail), kLargeSize)
                                            : rasterizeShape(set.shape, set.detail, kLargeSize);
            if (SDL_Texture* t = uploadShape(big, set.shape)) set.levels.insert(set.levels.begin(), {t, kLargeSize});
        }
        const ShapeSet::Level* best = &set.levels.front();
        for (auto& l : set.levels)
            if (l.size >= px * 0.85f) best = &l;
        return *best;
    }

    bool makeSoftStripe() {
        constexpr int H = 32;
        std::array<std::uint32_t, 4 * H> px{};
        for (int y = 0; y < H; ++y) {
            const float v = std::fabs((y + 0.5f) / H * 2.0f - 1.0f);
            const float a = (1.0f - v * v) * (1.0f - v * v);
            for (int x = 0; x < 4; ++x) px[y * 4 + x] = (static_cast<std::uint32_t>(a * 255.0f) << 24) | 0xFFFFFFu;
        }
        soft = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, H);
        softAcross = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, H, 4);
        if (!soft || !softAcross) return false;
        SDL_UpdateTexture(soft, nullptr, px.data(), 16);
        std::array<std::uint32_t, 4 * H> turned{};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < H; ++x) turned[y * H + x] = px[x * 4 + y];
        SDL_UpdateTexture(softAcross, nullptr, turned.data(), H * 4);
        SDL_SetTextureScaleMode(soft, SDL_ScaleModeLinear);
        SDL_SetTextureScaleMode(softAcross, SDL_ScaleModeLinear);
        return true;
    }

    // ---- primitives -----------------------------------------------------------------------------------

    void setTexture(SDL_Texture* t, Colour c, SDL_BlendMode blend) {
        SDL_Color k = toSdl(c);
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
        SDL_SetTextureBlendMode(t, blend);
    }

    // A piece of picture in a frame turned by `angle` (screen degrees, clockwise) about `centre`: local
    // coordinates are pixels from the centre, y down. `src` is in texels (null: the whole texture); no
    // texture fills with the colour.
    void piece(Vec2 centre, float angle, float x0, float y0, float x1, float y1, SDL_Texture* tex, const SDL_Rect* src,
               int texSize, Colour colour, SDL_BlendMode blend) {
        if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
        if (angle == 0.0f) {
            // Edges rounded one by one, so pieces that meet share an edge and never leave a seam.
            const int X0 = static_cast<int>(std::lround(centre.x + x0)), X1 = static_cast<int>(std::lround(centre.x + x1));
            const int Y0 = static_cast<int>(std::lround(centre.y + y0)), Y1 = static_cast<int>(std::lround(centre.y + y1));
            if (X1 <= X0 || Y1 <= Y0) return;
            SDL_Rect dst{X0, Y0, X1 - X0, Y1 - Y0};
            if (tex) {
                setTexture(tex, colour, blend);
                SDL_RenderCopy(r, tex, src, &dst);
            } else {
                SDL_Color k = toSdl(colour);
                SDL_SetRenderDrawBlendMode(r, blend);
                SDL_SetRenderDrawColor(r, k.r, k.g, k.b, k.a);
                SDL_RenderFillRect(r, &dst);
            }
            return;
        }
        if (tex && software && !src) {
            // The software renderer turns a copy far faster than it fills two textured triangles.
            SDL_FRect dst{centre.x + x0, centre.y + y0, x1 - x0, y1 - y0};
            SDL_FPoint pivot{-x0, -y0};
            setTexture(tex, colour, blend);
            SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
            return;
        }
        const float rad = degToRad(angle), cs = std::cos(rad), sn = std::sin(rad);
        auto at = [&](float x, float y) { return SDL_FPoint{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (src && texSize > 0) {
            u0 = static_cast<float>(src->x) / texSize;
            v0 = static_cast<float>(src->y) / texSize;
            u1 = static_cast<float>(src->x + src->w) / texSize;
            v1 = static_cast<float>(src->y + src->h) / texSize;
        }
        quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), tex, colour, blend, u0, v0, u1, v1);
    }

    // Any four corners (top-left, top-right, bottom-right, bottom-left of the picture).
    void quad(SDL_FPoint p0, SDL_FPoint p1, SDL_FPoint p2, SDL_FPoint p3, SDL_Texture* tex, Colour colour, SDL_BlendMode blend,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const SDL_Color k = toSdl(colour);
        SDL_Vertex v[4] = {{p0, k, {u0, v0}}, {p1, k, {u1, v0}}, {p2, k, {u1, v1}}, {p3, k, {u0, v1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, blend);
        } else {
            SDL_SetRenderDrawBlendMode(r, blend);
        }
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    bool offView(Vec2 c, float radius) const {
        return c.x + radius < 0 || c.y + radius < 0 || c.x - radius > viewW || c.y - radius > viewH;
    }

    // A shape whose picture spans `u` (its width, left to right) and `d` (its height, top to bottom) on
    // screen around `c`. Every shape is the same mirrored left to right, so a mirror costs nothing.
    // `pxPerUnit` turns the sprite's own units into pixels (for corner radii given as lengths).
    void shape(SpriteShape s, float param, Vec2 c, Vec2 u, Vec2 d, Colour colour, SDL_BlendMode blend, float pxPerUnit) {
        if (colour.a <= 0.002f) return;
        if (cross(u, d) < 0) u = -u;
        float w = u.length(), h = d.length();
        if (w < 0.3f || h < 0.3f || offView(c, 0.5f * (w + h))) return;
        ++stats.sprites;
        if (std::fabs(dot(u, d)) > 0.02f * w * h) {
            // Sheared by a turned parent with an uneven scale: four free corners.
            ShapeSet& set = shapeSet(s == SpriteShape::RoundedBox ? SpriteShape::Box : s, param);
            const float ux = u.x * 0.5f, uy = u.y * 0.5f, dx = d.x * 0.5f, dy = d.y * 0.5f;
            quad({c.x - ux - dx, c.y - uy - dy}, {c.x + ux - dx, c.y + uy - dy}, {c.x + ux + dx, c.y + uy + dy},
                 {c.x - ux + dx, c.y - uy + dy}, level(set, std::max(w, h)).texture, colour, blend);
            return;
        }
        float angle = radToDeg(std::atan2(u.y, u.x));
        if (roundShape(s) && std::fabs(w - h) < 1.0f) {
            angle = 0.0f;
        } else {
            const float step = quarterTurnShape(s) ? 90.0f : (halfTurnShape(s) ? 180.0f : 360.0f);
            const float turns = std::round(angle / step);
            if (std::fabs(angle - turns * step) < 0.05f) {
                if (step == 90.0f && (static_cast<int>(turns) & 1)) std::swap(w, h);
                angle = 0.0f;
            }
        }
        if (s == SpriteShape::Box) {
            piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f,
                  angle == 0.0f ? nullptr : level(shapeSet(s, 0), std::max(w, h)).texture, nullptr, 0, colour, blend);
            return;
        }
        if (s == SpriteShape::RoundedBox) {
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
            const auto& lv = level(barsSet(static_cast<int>(shapeDetail(s, param))), std::max(w, h));
            piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, lv.texture, nullptr, lv.size, colour, blend);
            return;
        }
        const auto& lv = level(shapeSet(s, param), std::max(w, h));
        piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, lv.texture, nullptr, lv.size, colour, blend);
    }

    // Nine pieces: four corners cut from the circle, four edges stretched from its middle, a solid middle.
    void roundedBox(Vec2 c, float angle, float w, float h, float radius, Colour colour, SDL_BlendMode blend) {
        if (radius < 0.75f) {
            piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, nullptr, nullptr, 0, colour, blend);
            return;
        }
        const auto& lv = level(shapeSet(SpriteShape::Circle, 0), 2.0f * radius);
        SDL_Texture* t = lv.texture;
        const int T = lv.size, H = T / 2;
        const float x0 = -w * 0.5f, x1 = x0 + radius, x3 = w * 0.5f, x2 = x3 - radius;
        const float y0 = -h * 0.5f, y1 = y0 + radius, y3 = h * 0.5f, y2 = y3 - radius;
        const SDL_Rect tl{0, 0, H, H}, tr{H, 0, H, H}, bl{0, H, H, H}, br{H, H, H, H};
        const SDL_Rect top{H - 1, 0, 2, H}, bottom{H - 1, H, 2, H}, left{0, H - 1, H, 2}, right{H, H - 1, H, 2};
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

    // A soft round glow, added to what is under it.
    void glow(Vec2 c, float rx, float ry, Colour colour) {
        if (colour.a <= 0.004f || rx < 0.5f || ry < 0.5f || offView(c, std::max(rx, ry))) return;
        const auto& lv = level(shapeSet(SpriteShape::Glow, 0), 2.0f * std::max(rx, ry));
        piece(c, 0.0f, -rx, -ry, rx, ry, lv.texture, nullptr, lv.size, colour, SDL_BLENDMODE_ADD);
    }

    // ---- strips: lines and trails ---------------------------------------------------------------------

    struct StripPoint {
        Vec2 p;
        float halfWidth;
        Colour colour;
    };

    // A ribbon through the points, mitred at the joints; textured with the soft stripe when `tex` is set.
    void strip(const std::vector<StripPoint>& pts, float widthFactor, SDL_Texture* tex, SDL_BlendMode blend, float alphaFactor,
               float whiten = 0.0f) {
        const std::size_t n = pts.size();
        if (n < 2) return;
        verts.clear();
        indices.clear();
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
            verts.push_back({{a.x, a.y}, k, {u, 0.0f}});
            verts.push_back({{b.x, b.y}, k, {u, 1.0f}});
            if (i + 1 < n) {
                const int base = static_cast<int>(2 * i);
                indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
            }
        }
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, blend);
        } else {
            SDL_SetRenderDrawBlendMode(r, blend);
        }
        SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The software renderer fills textured triangles several times slower than it copies straight
    // rectangles. There a level or upright stretch of glowing ribbon (a laser) is a straight copy of the soft
    // stripe, and any other stretch a row of overlapping soft dots, which looks the same for far less.
    void glowAlong(const std::vector<StripPoint>& pts, float widthFactor, float alphaFactor) {
        const auto& lv = level(shapeSet(SpriteShape::Glow, 0), 64.0f);
        SDL_SetTextureBlendMode(lv.texture, SDL_BLENDMODE_ADD);
        SDL_SetTextureBlendMode(soft, SDL_BLENDMODE_ADD);
        SDL_SetTextureBlendMode(softAcross, SDL_BLENDMODE_ADD);
        constexpr float overlap = 2.5f;  // dots over any point of the ribbon
        auto tint = [](SDL_Texture* t, Colour c) {
            const SDL_Color k = toSdl(c);
            SDL_SetTextureColorMod(t, k.r, k.g, k.b);
            SDL_SetTextureAlphaMod(t, k.a);
            return k.a > 0;
        };
        auto dot = [&](Vec2 c, float rad, Colour col) {
            if (offView(c, rad)) return;
            col.a *= alphaFactor / overlap * 3.5f;  // the dot is narrower than the stripe: as bright at the sides
            if (!tint(lv.texture, col)) return;
            SDL_Rect dst{static_cast<int>(std::lround(c.x - rad)), static_cast<int>(std::lround(c.y - rad)),
                         static_cast<int>(std::lround(2 * rad)), static_cast<int>(std::lround(2 * rad))};
            SDL_RenderCopy(r, lv.texture, nullptr, &dst);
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
                    SDL_Texture* t = level ? soft : softAcross;
                    if (!tint(t, col)) continue;
                    const int x0 = static_cast<int>(std::lround(level ? std::min(p0.x, p1.x) : p0.x - r0));
                    const int x1 = static_cast<int>(std::lround(level ? std::max(p0.x, p1.x) : p0.x + r0));
                    const int y0 = static_cast<int>(std::lround(level ? p0.y - r0 : std::min(p0.y, p1.y)));
                    const int y1 = static_cast<int>(std::lround(level ? p0.y + r0 : std::max(p0.y, p1.y)));
                    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
                    SDL_RenderCopy(r, t, nullptr, &dst);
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

    // ---- looks: animators and pressed buttons ---------------------------------------------------------

    const Look& worldLook(const GameObject& o) {
        if (auto it = worldLooks.find(&o); it != worldLooks.end()) return it->second;
        Look look = o.parent() ? worldLook(*o.parent()) : Look{};
        if (const Animator* an = o.get<Animator>()) {
            if (an->visualScale != Vec2{1, 1} || an->visualOffset != Vec2{} || an->visualRotation != 0.0f) {
                const Vec2 pivot = o.drawPose(interp).position;
                look.m = look.m * Affine::translate(pivot + an->visualOffset) * Affine::rotate(an->visualRotation) *
                         Affine::scale(an->visualScale) * Affine::translate(-pivot);
            }
            look.alpha *= an->visualAlpha;
        }
        return worldLooks.emplace(&o, look).first->second;
    }

    static const Widget* firstWidget(const GameObject& o) {
        for (auto& c : o.components())
            if (!c->isRemoved())
                if (auto* w = dynamic_cast<const Widget*>(c.get())) return w;
        return nullptr;
    }

    const Look& canvasLook(const GameObject& o) {
        if (auto it = canvasLooks.find(&o); it != canvasLooks.end()) return it->second;
        Look look = o.parent() ? canvasLook(*o.parent()) : Look{};
        const Widget* own = firstWidget(o);
        const Vec2 pivot = own ? own->canvasRect().centre() : kCanvasSize * 0.5f;
        if (const Animator* an = o.get<Animator>()) {
            if (an->visualScale != Vec2{1, 1} || an->visualOffset != Vec2{} || an->visualRotation != 0.0f) {
                // The canvas runs y down: a counter-clockwise turn on screen is a negative angle here.
                look.m = look.m * Affine::translate(pivot + an->visualOffset) * Affine::rotate(-an->visualRotation) *
                         Affine::scale(an->visualScale) * Affine::translate(-pivot);
            }
            look.alpha *= an->visualAlpha;
        }
        if (const Button* b = o.get<Button>(); b && b->held() && b->isActiveAndEnabled()) {
            // Pressed: a little smaller and darker, with everything on the button.
            const Vec2 bc = b->canvasRect().centre();
            look.m = look.m * Affine::translate(bc) * Affine::scale({0.93f, 0.93f}) * Affine::translate(-bc);
            look.shade *= 0.72f;
        }
        return canvasLooks.emplace(&o, look).first->second;
    }

    // ---- the world ------------------------------------------------------------------------------------

    Vec2 toScreen(Vec2 w) const { return {viewW * 0.5f + (w.x - cameraPos.x) * ppu, viewH * 0.5f - (w.y - cameraPos.y) * ppu}; }
    Vec2 toScreenVector(Vec2 v) const { return {v.x * ppu, -v.y * ppu}; }

    void backdrop(const Camera* cam) {
        const Colour base = cam ? cam->background : Colour{0.02f, 0.02f, 0.06f, 1.0f};
        // A deep vertical gradient: darker above, a violet haze below. Opaque bands cost next to nothing.
        const Colour top{base.r * 0.55f, base.g * 0.55f, base.b * 0.7f, 1.0f};
        const Colour bottom{base.r + 0.045f, base.g + 0.012f, base.b + 0.085f, 1.0f};
        constexpr int bands = 48;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        for (int i = 0; i < bands; ++i) {
            const float t = (i + 0.5f) / bands;
            const SDL_Color k = toSdl(lerp(top, bottom, t * t));
            SDL_SetRenderDrawColor(r, k.r, k.g, k.b, 255);
            const int y0 = viewH * i / bands, y1 = viewH * (i + 1) / bands;
            SDL_Rect band{0, y0, viewW, y1 - y0};
            SDL_RenderFillRect(r, &band);
        }
        if (!cam) return;

        // A faint grid at half depth: it drifts past slower than the course, which reads as distance.
        const float depth = 0.5f, spacing = 1.0f;
        const Vec2 farCam{cameraPos.x * depth, cameraPos.y * depth};
        const float halfW = viewW * 0.5f / ppu, halfH = viewH * 0.5f / ppu;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        const int thick = std::max(1, static_cast<int>(std::lround(ppu * 0.012f)));
        for (float gx = std::floor((farCam.x - halfW) / spacing) * spacing; gx <= farCam.x + halfW; gx += spacing) {
            const int sx = static_cast<int>(std::lround(viewW * 0.5f + (gx - farCam.x) * ppu));
            const bool major = static_cast<int>(std::lround(gx / spacing)) % 4 == 0;
            SDL_SetRenderDrawColor(r, 120, 70, 255, major ? 26 : 13);
            SDL_Rect line{sx, 0, thick, viewH};
            SDL_RenderFillRect(r, &line);
        }
        for (float gy = std::floor((farCam.y - halfH) / spacing) * spacing; gy <= farCam.y + halfH + spacing; gy += spacing) {
            const int sy = static_cast<int>(std::lround(viewH * 0.5f - (gy - farCam.y) * ppu));
            const bool major = static_cast<int>(std::lround(gy / spacing)) % 4 == 0;
            SDL_SetRenderDrawColor(r, 120, 70, 255, major ? 26 : 13);
            SDL_Rect line{0, sy, viewW, thick};
            SDL_RenderFillRect(r, &line);
        }

        // Specks of far stars, deeper still, twinkling slowly.
        const float starDepth = 0.2f, cell = 1.5f;
        const Vec2 starCam{cameraPos.x * starDepth, cameraPos.y * starDepth};
        const double now = twinkleClock;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
        const int cx0 = static_cast<int>(std::floor((starCam.x - halfW) / cell)),
                  cx1 = static_cast<int>(std::floor((starCam.x + halfW) / cell));
        const int cy0 = static_cast<int>(std::floor((starCam.y - halfH) / cell)),
                  cy1 = static_cast<int>(std::floor((starCam.y + halfH) / cell));
        for (int cy = cy0; cy <= cy1; ++cy) {
            for (int cx = cx0; cx <= cx1; ++cx) {
                const std::uint32_t h = hash2(cx, cy);
                if ((h & 3u) == 0) continue;  // some cells are empty
                const float fx = ((h >> 8) & 255) / 255.0f, fy = ((h >> 16) & 255) / 255.0f;
                const Vec2 w{(cx + fx) * cell, (cy + fy) * cell};
                const float sx = viewW * 0.5f + (w.x - starCam.x) * ppu, sy = viewH * 0.5f - (w.y - starCam.y) * ppu;
                const float twinkle = 0.6f + 0.4f * std::sin(static_cast<float>(now) * (0.8f + (h >> 28) * 0.15f) + (h & 255));
                const int bright = static_cast<int>((40 + ((h >> 24) & 63)) * twinkle);
                const int size = (h >> 30) == 3 ? 2 : 1;
                const bool warm = (h >> 27) & 1;
                SDL_SetRenderDrawColor(r, warm ? bright : bright * 3 / 4, bright * 3 / 4, bright, 255);
                SDL_Rect speck{static_cast<int>(sx), static_cast<int>(sy), size * std::max(1, viewH / 960),
                               size * std::max(1, viewH / 960)};
                SDL_RenderFillRect(r, &speck);
            }
        }
    }

    void drawSprite(const SpriteRenderer& s, const Look& look) {
        const Pose pose = s.object().drawPose(interp);
        // The picture's frame in the world: its centre, its width vector and its downward height vector.
        const Vec2 half = s.size * 0.5f;
        const Vec2 centreLocal = s.offset;
        const Vec2 uLocal = rotate({half.x, 0.0f}, s.rotation), upLocal = rotate({0.0f, half.y}, s.rotation);
        const Vec2 c = look.m.apply(pose.apply(centreLocal));
        const Vec2 right = look.m.apply(pose.apply(centreLocal + uLocal)) - c;
        const Vec2 up = look.m.apply(pose.apply(centreLocal + upLocal)) - c;
        const Colour colour = applyLook(s.colour, look);
        const SDL_BlendMode blend = s.shape == SpriteShape::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        const Vec2 u = toScreenVector(right) * 2.0f;
        shape(s.shape, s.param, toScreen(c), u, toScreenVector(-up) * 2.0f, colour, blend,
              u.length() / std::max(1e-6f, std::fabs(s.size.x)));
    }

    void drawLight(const Light2D& l, const Look& look) {
        const Pose pose = l.object().drawPose(interp);
        const Vec2 c = look.m.apply(pose.apply(l.offset));
        // A light keeps its own radius whatever the object's scale; an animator's scale still shrinks it.
        const float sx = Vec2{look.m.a, look.m.b}.length(), sy = Vec2{look.m.c, look.m.d}.length();
        Colour col = l.colour;
        col.a = std::clamp(l.intensity * l.colour.a * look.alpha * kLightGain, 0.0f, 1.0f);
        ++stats.lights;
        glow(toScreen(c), l.radius * ppu * sx, l.radius * ppu * sy, col);
    }

    void drawLine(const LineStrip& line, const Look& look) {
        if (line.points.size() < 2) return;
        const float sx = std::sqrt(std::fabs(look.m.a * look.m.d - look.m.b * look.m.c));
        const float hw = std::max(0.5f, line.width * ppu * sx * 0.5f);
        std::vector<StripPoint> pts;
        pts.reserve(line.points.size());
        float total = 0.0f;
        std::vector<float> along(line.points.size(), 0.0f);
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            total += distance(line.points[i].xy(), line.points[i - 1].xy());
            along[i] = total;
        }
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const float t = total > 0 ? along[i] / total : static_cast<float>(i) / (line.points.size() - 1);
            pts.push_back(
                {toScreen(look.m.apply(line.points[i].xy())), hw, applyLook(lerp(line.startColour, line.endColour, t), look)});
        }
        ++stats.lines;
        if (line.glow) {
            if (software)
                glowAlong(pts, kLineGlowWidth, 0.55f);
            else
                strip(pts, kLineGlowWidth, soft, SDL_BLENDMODE_ADD, 0.55f);
        }
        // A neon tube: the glowing line's body runs whiter than its glow.
        strip(pts, 1.0f, nullptr, SDL_BLENDMODE_BLEND, 1.0f, line.glow ? 0.3f : 0.0f);
    }

    void drawTrail(const Trail& trail, const Look& look) {
        const auto& points = trail.points();
        if (trail.lifetime <= 0.0f || points.empty()) return;
        std::vector<StripPoint> pts;
        pts.reserve(points.size() + 1);
        for (const auto& p : points) {
            const float life = std::clamp(1.0f - p.age / trail.lifetime, 0.0f, 1.0f);
            Colour col = applyLook(trail.startColour, look);
            col.a *= life * life;
            pts.push_back({toScreen(look.m.apply(p.position)), std::max(0.3f, trail.startWidth * ppu * 0.5f * life), col});
        }
        // The ribbon reaches the object where it is drawn now, not where it stood at the last tick.
        const Vec2 head = toScreen(look.m.apply(trail.object().drawPose(interp).position));
        if (distance(head, pts.back().p) > 0.5f) {
            StripPoint last = pts.back();
            last.p = head;
            last.halfWidth = trail.startWidth * ppu * 0.5f;
            last.colour = applyLook(trail.startColour, look);
            pts.push_back(last);
        }
        ++stats.trails;
        if (software)
            glowAlong(pts, 1.6f, 0.9f);
        else
            strip(pts, 1.6f, soft, SDL_BLENDMODE_ADD, 0.9f);
    }

    void drawParticles(const ParticleEffect& fx, const Look& look) {
        const auto& ps = fx.particles();
        if (ps.empty()) return;
        const float sx = std::sqrt(std::fabs(look.m.a * look.m.d - look.m.b * look.m.c));
        ShapeSet& set = shapeSet(fx.glow ? SpriteShape::Glow : SpriteShape::Circle, 0);
        const float biggest = std::max(fx.sizeStart, fx.sizeEnd) * ppu * sx * (fx.glow ? 2.2f : 1.0f);
        const auto& lv = level(set, biggest);
        verts.clear();
        indices.clear();
        for (const auto& p : ps) {
            const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
            // Glowing particles are drawn as soft dots wider than their size, which their hot middle fills.
            const float radius = 0.5f * lerp(fx.sizeStart, fx.sizeEnd, t) * ppu * sx * (fx.glow ? 2.2f : 1.0f);
            if (radius < 0.4f) continue;
            const Vec2 c = toScreen(look.m.apply(p.position));
            if (offView(c, radius)) continue;
            Colour col = applyLook(p.colour, look);
            col.a *= 1.0f - t * t;
            if (col.a <= 0.004f) continue;
            const SDL_Color k = toSdl(col);
            // Whole pixels keep each dot on the software renderer's straight-copy path.
            const float x0 = std::round(c.x - radius), y0 = std::round(c.y - radius);
            const float x1 = std::max(x0 + 1.0f, std::round(c.x + radius)), y1 = std::max(y0 + 1.0f, std::round(c.y + radius));
            const int base = static_cast<int>(verts.size());
            verts.push_back({{x0, y0}, k, {0, 0}});
            verts.push_back({{x1, y0}, k, {1, 0}});
            verts.push_back({{x1, y1}, k, {1, 1}});
            verts.push_back({{x0, y1}, k, {0, 1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            ++stats.particles;
        }
        if (verts.empty()) return;
        SDL_SetTextureColorMod(lv.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(lv.texture, 255);
        SDL_SetTextureBlendMode(lv.texture, fx.glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, lv.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // ---- text -----------------------------------------------------------------------------------------

    TTF_Font* font(int px, bool bold) {
        if (!fontsOk) return nullptr;
        px = std::clamp(px, 4, 400);
        const int key = px * 2 + (bold ? 1 : 0);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? LV_FONT_BOLD_PATH : LV_FONT_PATH, px);
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts[key] = f;
        return f;
    }

    // A copy of the text's coverage, blurred (two box passes each way), for the glow behind it.
    SDL_Texture* makeHalo(SDL_Surface* text, int pad) {
        const int w = text->w + 2 * pad, h = text->h + 2 * pad;
        std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f), tmp(a.size(), 0.0f);
        SDL_LockSurface(text);
        for (int y = 0; y < text->h; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(text->pixels) + y * text->pitch);
            for (int x = 0; x < text->w; ++x) a[static_cast<std::size_t>(y + pad) * w + x + pad] = (row[x] >> 24) / 255.0f;
        }
        SDL_UnlockSurface(text);
        const int rad = std::max(1, pad / 2);
        auto boxPass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
            const int n = horizontal ? w : h, lines = horizontal ? h : w;
            for (int l = 0; l < lines; ++l) {
                auto at = [&](int i) -> float& {
                    return horizontal ? src[static_cast<std::size_t>(l) * w + i] : src[static_cast<std::size_t>(i) * w + l];
                };
                auto out = [&](int i) -> float& {
                    return horizontal ? dst[static_cast<std::size_t>(l) * w + i] : dst[static_cast<std::size_t>(i) * w + l];
                };
                float sum = 0.0f;
                for (int i = -rad; i <= rad; ++i) sum += (i >= 0 && i < n) ? at(i) : 0.0f;
                for (int i = 0; i < n; ++i) {
                    out(i) = sum / (2 * rad + 1);
                    const int add = i + rad + 1, drop = i - rad;
                    if (add < n) sum += at(add);
                    if (drop >= 0) sum -= at(drop);
                }
            }
        };
        for (int pass = 0; pass < 2; ++pass) {
            boxPass(a, tmp, true);
            boxPass(tmp, a, false);
        }
        std::vector<std::uint32_t> px(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            px[i] = (static_cast<std::uint32_t>(std::min(1.0f, a[i] * 1.6f) * 255.0f) << 24) | 0xFFFFFFu;
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    const TextEntry* text(const std::string& s, int px, bool bold, int wrapPx, bool withHalo, TextAlign align) {
        std::string key = s;
        key += '\x1f';
        key += std::to_string(px * 2 + (bold ? 1 : 0));
        key += '/';
        key += std::to_string(wrapPx);
        key += withHalo ? 'h' : '-';
        key += static_cast<char>('0' + static_cast<int>(align));
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* f = font(px, bold);
        if (!f) return nullptr;
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surf = nullptr;
        if (wrapPx > 0 || s.find('\n') != std::string::npos) {
            TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
            surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(0, wrapPx)));
        } else {
            surf = TTF_RenderUTF8_Blended(f, s.c_str(), white);
        }
        if (!surf) return nullptr;
        TextEntry e;
        e.w = surf->w;
        e.h = surf->h;
        e.texture = SDL_CreateTextureFromSurface(r, surf);
        if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        if (withHalo && e.texture) {
            e.pad = std::max(2, px / 7);
            e.halo = makeHalo(surf, e.pad);
        }
        SDL_FreeSurface(surf);
        if (!e.texture) return nullptr;
        e.lastUsed = frame;
        return &texts.emplace(std::move(key), e).first->second;
    }

    void trimTexts() {
        if (texts.size() <= kTextCacheSoftLimit) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                if (it->second.halo) SDL_DestroyTexture(it->second.halo);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- widgets --------------------------------------------------------------------------------------

    Vec2 canvasToView(Vec2 p) const { return canvasOrigin + p * canvasScale; }

    // A rectangle of the canvas as a picture frame on screen: centre, width vector, downward height vector.
    void canvasFrame(const Rect& rect, const Look& look, Vec2& c, Vec2& u, Vec2& d) const {
        const Vec2 centre = look.m.apply(rect.centre());
        c = canvasToView(centre);
        u = look.m.applyVector({rect.size().x, 0.0f}) * canvasScale;
        d = look.m.applyVector({0.0f, rect.size().y}) * canvasScale;
    }

    void drawImage(const Image& img, const Look& look) {
        Vec2 c, u, d;
        canvasFrame(img.canvasRect(), look, c, u, d);
        const SDL_BlendMode blend = img.picture == SpriteShape::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        shape(img.picture, img.param, c, u, d, applyLook(img.colour, look), blend,
              u.length() / std::max(1e-6f, img.canvasRect().size().x));
    }

    void drawLabel(const Label& label, const Look& look) {
        if (label.text.empty()) return;
        const Colour colour = applyLook(label.colour, look);
        if (colour.a <= 0.004f) return;
        const Rect rect = label.canvasRect();
        const int px = std::max(4, static_cast<int>(std::lround(label.fontSize * canvasScale)));
        const int boxPx = static_cast<int>(rect.size().x * canvasScale);
        const TextEntry* t = text(label.text, px, label.bold, 0, label.glow, label.align);
        if (!t) return;
        if (boxPx > 8 && t->w > boxPx + 2)
            t = text(label.text, px, label.bold, boxPx, label.glow, label.align);  // too wide: wrap
        if (!t) return;
        ++stats.labels;

        // Where the text's own box stands on the canvas: aligned in the rectangle, centred up and down.
        const Vec2 size{t->w / canvasScale, t->h / canvasScale};
        float left = rect.min.x;
        if (label.align == TextAlign::Centre) left = rect.centre().x - size.x * 0.5f;
        if (label.align == TextAlign::Right) left = rect.max.x - size.x;
        const float topY = rect.centre().y - size.y * 0.5f;
        const Rect box{{left, topY}, {left + size.x, topY + size.y}};

        Vec2 c, u, d;
        canvasFrame(box, look, c, u, d);
        if (cross(u, d) < 0) u = -u;  // text is never drawn mirrored
        const float w = u.length(), h = d.length();
        if (w < 1 || h < 1 || offView(c, w + h)) return;
        float angle = radToDeg(std::atan2(u.y, u.x));
        if (std::fabs(angle) < 0.05f) angle = 0.0f;
        if (t->halo) {
            const float padX = t->pad * w / t->w, padY = t->pad * h / t->h;
            Colour haloColour = colour;
            haloColour.a *= 0.6f;
            piece(c, angle, -w * 0.5f - padX, -h * 0.5f - padY, w * 0.5f + padX, h * 0.5f + padY, t->halo, nullptr, 0, haloColour,
                  SDL_BLENDMODE_ADD);
        }
        piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, t->texture, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
    }

    void drawOutline(const Outline& outline, const Widget& around, const Look& look) {
        const Colour colour = applyLook(outline.colour, look);
        if (colour.a <= 0.004f || outline.thickness <= 0.0f) return;
        Vec2 c, u, d;
        canvasFrame(around.canvasRect(), look, c, u, d);
        if (cross(u, d) < 0) u = -u;
        const float w = u.length(), h = d.length();
        if (w < 1 || h < 1) return;
        float angle = radToDeg(std::atan2(u.y, u.x));
        if (std::fabs(angle) < 0.05f) angle = 0.0f;
        const float scale =
            std::sqrt(std::fabs(cross(u, d)) / std::max(1.0f, around.canvasRect().size().x * around.canvasRect().size().y));
        const float th = std::max(1.0f, outline.thickness * scale);
        // A rounded picture gets a rounded outline.
        float radius = 0.0f;
        for (auto* img : around.object().getAll<Image>())
            if (img->picture == SpriteShape::RoundedBox) {
                const float detail = shapeDetail(SpriteShape::RoundedBox, img->param);
                const float half = 0.5f * std::min(w, h);
                radius =
                    std::min(half, detail <= 1.0f ? detail * half : detail * w / std::max(1.0f, around.canvasRect().size().x));
            }
        const float x0 = -w * 0.5f - th, x3 = w * 0.5f + th, y0 = -h * 0.5f - th, y3 = h * 0.5f + th;
        const float R = radius + th;
        if (radius < 1.0f) {
            piece(c, angle, x0, y0, x3, y0 + th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
            piece(c, angle, x0, y3 - th, x3, y3, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
            piece(c, angle, x0, y0 + th, x0 + th, y3 - th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
            piece(c, angle, x3 - th, y0 + th, x3, y3 - th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
            return;
        }
        // Corners from a ring as thick, relative to its radius, as the outline; straight runs between.
        const float ringDetail = std::clamp(std::round(th / R * 32.0f) / 32.0f, 1.0f / 32.0f, 1.0f);
        const auto& lv = level(shapeSet(SpriteShape::Ring, ringDetail), 2.0f * R);
        const int T = lv.size, H = T / 2;
        const SDL_Rect tl{0, 0, H, H}, tr{H, 0, H, H}, bl{0, H, H, H}, br{H, H, H, H};
        piece(c, angle, x0, y0, x0 + R, y0 + R, lv.texture, &tl, T, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x3 - R, y0, x3, y0 + R, lv.texture, &tr, T, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x0, y3 - R, x0 + R, y3, lv.texture, &bl, T, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x3 - R, y3 - R, x3, y3, lv.texture, &br, T, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x0 + R, y0, x3 - R, y0 + th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x0 + R, y3 - th, x3 - R, y3, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x0, y0 + R, x0 + th, y3 - R, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        piece(c, angle, x3 - th, y0 + R, x3, y3 - R, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
    }

    // ---- the frame ------------------------------------------------------------------------------------

    void draw(Scene& scene, float alpha, int w, int h) {
        ++frame;
        stats = {};
        viewW = w;
        viewH = h;
        interp = std::clamp(alpha, 0.0f, 1.0f);
        worldLooks.clear();
        canvasLooks.clear();

        const Camera* cam = scene.mainCamera();
        if (cam) {
            cameraPos = cam->object().drawPose(interp).position;
            ppu = cam->orthographicSize > 0 ? viewH / (2.0f * cam->orthographicSize) : 1.0f;
        }
        canvasScale = viewH / kCanvasSize.y;
        canvasOrigin = {(viewW - kCanvasSize.x * canvasScale) * 0.5f, 0.0f};

        twinkleClock = scene.time().realtimeSinceStartup;
        backdrop(cam);

        const auto& objects = scene.allObjects();
        std::vector<WorldItem> world;
        std::vector<WidgetItem> widgets;
        world.reserve(objects.size() * 2);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const GameObject* o = objects[i];
            if (o->isMarkedForDestroy() || !o->activeInHierarchy()) continue;
            const auto& comps = o->components();
            const Widget* rectOf = nullptr;
            const std::size_t firstWidgetItem = widgets.size();
            for (std::size_t k = 0; k < comps.size(); ++k) {
                const Component* c = comps[k].get();
                if (c->isRemoved() || !c->enabled()) continue;
                if (auto* wdg = dynamic_cast<const Widget*>(c); wdg && !rectOf) rectOf = wdg;
                if (cam) {
                    if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                        if (s->visible) world.push_back({WorldItem::Sprite, s->sortingOrder, i, k, c});
                    } else if (auto* l = dynamic_cast<const Light2D*>(c)) {
                        world.push_back({WorldItem::Light, l->sortingOrder, i, k, c});
                    } else if (auto* ls = dynamic_cast<const LineStrip*>(c)) {
                        world.push_back({WorldItem::Line, ls->sortingOrder, i, k, c});
                    } else if (auto* t = dynamic_cast<const Trail*>(c)) {
                        world.push_back({WorldItem::TrailRibbon, t->sortingOrder, i, k, c});
                    } else if (auto* p = dynamic_cast<const ParticleEffect*>(c)) {
                        world.push_back({WorldItem::Particles, p->sortingOrder, i, k, c});
                    }
                }
                if (auto* img = dynamic_cast<const Image*>(c)) {
                    widgets.push_back({WidgetItem::Picture, img->sortingOrder, i, k, c, img});
                } else if (auto* lab = dynamic_cast<const Label*>(c)) {
                    widgets.push_back({WidgetItem::Text, lab->sortingOrder, i, k, c, lab});
                } else if (dynamic_cast<const Outline*>(c)) {
                    widgets.push_back({WidgetItem::Frame, 0, i, k, c, nullptr});
                }
            }
            // An outline goes round the first widget of its object and is drawn at that widget's depth.
            for (std::size_t k = firstWidgetItem; k < widgets.size(); ++k)
                if (auto& it = widgets[k]; it.kind == WidgetItem::Frame) {
                    it.rectOf = rectOf;
                    it.order = rectOf ? rectOf->sortingOrder : 0;
                }
        }
        auto byDepth = [](const auto& a, const auto& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.object != b.object) return a.object < b.object;
            return a.component < b.component;
        };
        std::sort(world.begin(), world.end(), byDepth);
        std::sort(widgets.begin(), widgets.end(), byDepth);

        for (const auto& it : world) {
            const Look& look = worldLook(it.what->object());
            if (look.alpha <= 0.002f) continue;
            switch (it.kind) {
                case WorldItem::Sprite:
                    drawSprite(*static_cast<const SpriteRenderer*>(it.what), look);
                    break;
                case WorldItem::Light:
                    drawLight(*static_cast<const Light2D*>(it.what), look);
                    break;
                case WorldItem::Line:
                    drawLine(*static_cast<const LineStrip*>(it.what), look);
                    break;
                case WorldItem::TrailRibbon:
                    drawTrail(*static_cast<const Trail*>(it.what), look);
                    break;
                case WorldItem::Particles:
                    drawParticles(*static_cast<const ParticleEffect*>(it.what), look);
                    break;
            }
        }
        for (const auto& it : widgets) {
            const Look& look = canvasLook(it.what->object());
            if (look.alpha <= 0.002f) continue;
            switch (it.kind) {
                case WidgetItem::Picture:
                    drawImage(*static_cast<const Image*>(it.what), look);
                    break;
                case WidgetItem::Text:
                    drawLabel(*static_cast<const Label*>(it.what), look);
                    break;
                case WidgetItem::Frame:
                    if (it.rectOf) drawOutline(*static_cast<const Outline*>(it.what), *it.rectOf, look);
                    break;
            }
        }
        trimTexts();
        stats.textCacheSize = static_cast<int>(texts.size());
    }
};

SceneRenderer::SceneRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::create(SDL_Renderer* renderer, std::string* error) {
    if (!renderer) {
        if (error) *error = "no SDL renderer";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->r = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!impl->makeStandardShapes() || !impl->makeSoftStripe()) {
        if (error) *error = std::string("cannot make textures: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() == 0) {
        impl->ttfStarted = true;  // TTF_Init counts: each renderer takes one reference and gives it back
        TTF_Font* probe = TTF_OpenFont(LV_FONT_PATH, 12);
        TTF_Font* probeBold = TTF_OpenFont(LV_FONT_BOLD_PATH, 12);
        impl->fontsOk = probe && probeBold;
        if (probe) TTF_CloseFont(probe);
        if (probeBold) TTF_CloseFont(probeBold);
        if (!impl->fontsOk && error) *error = std::string("fonts not found (") + LV_FONT_PATH + "): labels are not drawn";
    } else if (error) {
        *error = std::string("font engine failed: ") + TTF_GetError();
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(impl)));
}

void SceneRenderer::draw(Scene& scene, float alpha, int viewW, int viewH) {
    impl_->draw(scene, alpha, viewW, viewH);
}

void SceneRenderer::drawOverlay(const std::string& line, int viewW, int viewH) {
    const int px = std::max(10, viewH / 60);
    const TextEntry* t = impl_->text(line, px, true, 0, false, TextAlign::Left);
    if (!t) return;
    const int margin = std::max(4, viewH / 160);
    SDL_Rect back{margin, margin, t->w + margin * 2, t->h + margin};
    SDL_SetRenderDrawBlendMode(impl_->r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(impl_->r, 0, 0, 0, 150);
    SDL_RenderFillRect(impl_->r, &back);
    SDL_Rect dst{margin * 2, margin + margin / 2, t->w, t->h};
    impl_->setTexture(t->texture, {0.6f, 1.0f, 0.7f, 1.0f}, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(impl_->r, t->texture, nullptr, &dst);
    (void)viewW;
}

const RenderStats& SceneRenderer::stats() const {
    return impl_->stats;
}

}  // namespace lv::sdl
