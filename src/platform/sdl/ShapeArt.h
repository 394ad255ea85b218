// The procedural pictures: each sprite shape drawn once, anti-aliased, as a white picture with coverage in
// alpha and shading in brightness, so a tint colours it. No SDL here: these are plain pixel buffers.
//
// The shapes fill the square they are drawn in (the sprite's size). What `param` means per shape:
//   Ring: thickness as a fraction of the radius (0: 0.2)      Star: number of points (0: 5)
//   Spike: number of spikes (0: 10)                            Stripes: number of stripes (0: 3)
//   RoundedBox: corner radius; up to 1 a fraction of half the shorter side (0: 0.35; 1: a pill), above 1
//     a length in the sprite's own units (world units for sprites, canvas pixels for images)
// Stripes on a square are bands across a disc (a pattern on a ball); on a long shape they are bars across
// its length, filling it (a coil on a wall).
//   Cross: arm thickness as a fraction of the size (0: 0.3)    others: unused
#pragma once
#include <cstdint>
#include <vector>

#include "platform/SpriteShape.h"

namespace lv::sdl {

// A square picture, pixels as 0xAARRGGBB, rows from the top.
struct ShapeImage {
    int size = 0;
    std::vector<std::uint32_t> argb;
};

// The detail a shape is drawn with: `param`, or the shape's default when it is 0 or out of range.
float shapeDetail(SpriteShape shape, float param);

// Draws the shape into a size x size picture (the picture's centre is the sprite's centre; up is +y).
ShapeImage rasterizeShape(SpriteShape shape, float detail, int size);

// `count` bars side by side across a full square, with gaps as wide as the bars: the long form of Stripes.
ShapeImage rasterizeBars(int count, int size);

// Half the size, each pixel the average of four (weighted by coverage, so edges do not darken).
ShapeImage halve(const ShapeImage& image);

// Shapes that look the same turned by any angle (when drawn square), by a quarter turn, or by a half turn:
// the renderer skips rotating them where it can.
bool roundShape(SpriteShape shape);
bool quarterTurnShape(SpriteShape shape);
bool halfTurnShape(SpriteShape shape);

}  // namespace lv::sdl
