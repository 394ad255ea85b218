// The shape pictures as textures: each made from ShapeArt's pixels the first time it is drawn (a start-up
// draws only what its first frame shows), halved down to the smallest size, and the large size made the
// first time something is drawn that big.
#include "platform/sdl/ShapeAtlas.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace lv::sdl {
namespace {

constexpr int kShapeCount = static_cast<int>(SpriteShape::Heart) + 1;
constexpr int kTopSize = 128;    // made when first drawn, with its halvings down to kSmallest
constexpr int kLargeSize = 256;  // made the first time something is drawn bigger than the top size
constexpr int kSmallest = 16;

}  // namespace

ShapeAtlas::ShapeAtlas(SDL_Renderer* renderer, bool software) : r_(renderer), software_(software) {}

ShapeAtlas::~ShapeAtlas() {
    for (auto& [k, set] : shapes_)
        for (auto& l : set.levels) SDL_DestroyTexture(l.texture);
    if (soft_) SDL_DestroyTexture(soft_);
    if (softAcross_) SDL_DestroyTexture(softAcross_);
}

bool ShapeAtlas::make() {
    return makeSoftStripe();
}

SDL_Texture* ShapeAtlas::upload(const ShapeImage& img) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.size, img.size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, img.argb.data(), img.size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* ShapeAtlas::uploadShape(const ShapeImage& img, SpriteShape shape) {
    SDL_Texture* t = upload(img);
    // Glows are smooth enough to sample nearest, which the software renderer does faster.
    if (t && software_ && shape == SpriteShape::Glow) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

ShapeAtlas::ShapeKey ShapeAtlas::keyOf(SpriteShape shape, float param) {
    // Rounded boxes are drawn in nine pieces cut from the circle, whatever their corners.
    if (shape == SpriteShape::RoundedBox) return {static_cast<int>(SpriteShape::Circle), 0};
    return {static_cast<int>(shape), static_cast<int>(std::lround(shapeDetail(shape, param) * 100.0f))};
}

ShapeSet ShapeAtlas::makeSet(SpriteShape shape, float detail, ShapeImage top) {
    ShapeSet set;
    set.shape = shape;
    set.detail = detail;
    for (ShapeImage img = std::move(top);; img = halve(img)) {
        if (SDL_Texture* t = uploadShape(img, shape)) set.levels.push_back({t, img.size});
        if (img.size <= kSmallest) break;
    }
    return set;
}

ShapeSet& ShapeAtlas::shapeSet(SpriteShape shape, float param) {
    const ShapeKey key = keyOf(shape, param);
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    const SpriteShape drawn = static_cast<SpriteShape>(key.shape);
    const float detail = key.detail / 100.0f;
    return shapes_.emplace(key, makeSet(drawn, detail, rasterizeShape(drawn, detail, kTopSize))).first->second;
}

ShapeSet& ShapeAtlas::barsSet(int count) {
    const ShapeKey key{kShapeCount, count * 100};
    auto it = shapes_.find(key);
    if (it != shapes_.end()) return it->second;
    ShapeSet set = makeSet(SpriteShape::Stripes, static_cast<float>(count), rasterizeBars(count, kTopSize));
    set.bars = true;
    return shapes_.emplace(key, std::move(set)).first->second;
}

const ShapeSet::Level& ShapeAtlas::level(ShapeSet& set, float px) {
    static const ShapeSet::Level none{nullptr, 0};  // SDL made no texture for it: the piece is filled plain
    if (set.levels.empty()) return none;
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

bool ShapeAtlas::makeSoftStripe() {
    constexpr int H = 32;
    std::array<std::uint32_t, 4 * H> px{};
    for (int y = 0; y < H; ++y) {
        const float v = std::fabs((y + 0.5f) / H * 2.0f - 1.0f);
        const float a = (1.0f - v * v) * (1.0f - v * v);
        for (int x = 0; x < 4; ++x) px[y * 4 + x] = (static_cast<std::uint32_t>(a * 255.0f) << 24) | 0xFFFFFFu;
    }
    soft_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, H);
    softAcross_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, H, 4);
    if (!soft_ || !softAcross_) return false;
    SDL_UpdateTexture(soft_, nullptr, px.data(), 16);
    std::array<std::uint32_t, 4 * H> turned{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < H; ++x) turned[y * H + x] = px[x * 4 + y];
    SDL_UpdateTexture(softAcross_, nullptr, turned.data(), H * 4);
    SDL_SetTextureScaleMode(soft_, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(softAcross_, SDL_ScaleModeLinear);
    return true;
}

}  // namespace lv::sdl
