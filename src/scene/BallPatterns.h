// The ball's patterns: one child object of the ball each, in the order the shop offers them (index 0 is owned by
// every player). Sizes are in world units on a ball 0.5 across, so the shop can draw them at any size.
#pragma once
#include <array>

#include "platform/Math.h"
#include "platform/SpriteShape.h"

namespace lv {

struct PatternLook {
    const char* name;
    SpriteShape shape;
    Vec2 size;
    float param;
};

inline constexpr float kPatternBallDiameter = 0.5f;

inline constexpr std::array<PatternLook, 6> kPatterns = {{
    {"Stripes", SpriteShape::Stripes, {0.44f, 0.44f}, 3.0f},
    {"Star", SpriteShape::Star, {0.36f, 0.36f}, 5.0f},
    {"Ring", SpriteShape::Ring, {0.32f, 0.32f}, 0.07f},
    {"Cross", SpriteShape::Cross, {0.28f, 0.28f}, 0.0f},
    {"Diamond", SpriteShape::Diamond, {0.26f, 0.34f}, 0.0f},
    {"Heart", SpriteShape::Heart, {0.3f, 0.3f}, 0.0f},
}};

}  // namespace lv
