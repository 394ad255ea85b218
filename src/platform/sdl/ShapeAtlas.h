// The shape pictures on the graphics side: each sprite shape as textures of a few sizes, the long form of
// stripes, and the soft stripe that glowing lines and trails are drawn with.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/SpriteShape.h"
#include "platform/sdl/ShapeArt.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lv::sdl {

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

class ShapeAtlas {
public:
    ShapeAtlas(SDL_Renderer* renderer, bool software);
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    // The soft stripes; false when SDL cannot make textures. The shapes are made when first asked for.
    bool make();

    // The shape with this detail, made the first time it is asked for.
    ShapeSet& shapeSet(SpriteShape shape, float param);
    // The long form of stripes, kept under a shape number of its own.
    ShapeSet& barsSet(int count);
    // The smallest picture of the set that still covers `px` pixels, making the large one when needed.
    const ShapeSet::Level& level(ShapeSet& set, float px);

    SDL_Texture* softStripe() const { return soft_; }              // soft across its height
    SDL_Texture* softStripeAcross() const { return softAcross_; }  // the same stripe across its width

private:
    struct ShapeKey {
        int shape;
        int detail;  // shapeDetail() in hundredths
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& k) const { return static_cast<std::size_t>(k.shape * 100003 + k.detail); }
    };

    static ShapeKey keyOf(SpriteShape shape, float param);
    SDL_Texture* upload(const ShapeImage& img);
    SDL_Texture* uploadShape(const ShapeImage& img, SpriteShape shape);
    ShapeSet makeSet(SpriteShape shape, float detail, ShapeImage top);
    bool makeSoftStripe();

    SDL_Renderer* r_;
    bool software_;
    std::unordered_map<ShapeKey, ShapeSet, ShapeKeyHash> shapes_;
    SDL_Texture* soft_ = nullptr;
    SDL_Texture* softAcross_ = nullptr;
};

}  // namespace lv::sdl
