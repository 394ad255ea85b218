// The shape pictures: where each shape covers, smooth edges, halving, and each shape's default detail.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Math.h"
#include "platform/sdl/ShapeArt.h"

namespace lv {
namespace {

// Rasterizes shapes into small square pictures and reads coverage from the alpha byte of their
// pixels. The tests look up points inside and outside each shape, compare a picture with its
// halved copy, and check which detail value a shape ends up with.
float coverageAt(const sdl::ShapeImage& img, float x, float y) {  // x, y in -1..1, y up
    // -1..1 becomes 0..size, so x = 0.9 in a 64-pixel picture is column 60. The clamp matters at x
    // = 1, which would otherwise give column 64, one past the end.
    const int px = std::clamp(static_cast<int>((x + 1.0f) * 0.5f * img.size), 0, img.size - 1);
    const int py = std::clamp(static_cast<int>((1.0f - y) * 0.5f * img.size), 0, img.size - 1);
    return (img.argb[static_cast<std::size_t>(py) * img.size + px] >> 24) / 255.0f;
}

TEST(ShapeArtTest, ShapesCoverWhereTheyShouldAndPointUp) {
    struct Case {
        SpriteShape shape;
        Vec2 inside;
        Vec2 outside;
    };
    const Case cases[] = {
        {SpriteShape::Circle, {0, 0}, {0.9f, 0.9f}},       {SpriteShape::Ring, {0, 0.88f}, {0, 0}},
        {SpriteShape::Disc, {0.5f, 0.5f}, {-0.9f, 0.9f}},  {SpriteShape::Box, {0.9f, -0.9f}, {0.999f, 0.999f}},
        {SpriteShape::Triangle, {0, 0.8f}, {-0.8f, 0.8f}}, {SpriteShape::Triangle, {-0.9f, -0.9f}, {0.9f, 0.9f}},
        {SpriteShape::Star, {0, 0.75f}, {0, -0.9f}},       {SpriteShape::Spike, {0, 0.7f}, {0.9f, 0.9f}},
        {SpriteShape::Diamond, {0, 0.9f}, {0.6f, 0.6f}},   {SpriteShape::Cross, {0.9f, 0}, {0.9f, 0.9f}},
        {SpriteShape::Heart, {0.4f, 0.5f}, {0, 0.9f}},     {SpriteShape::Heart, {0, -0.8f}, {0.6f, -0.8f}},
        {SpriteShape::Stripes, {0, 0}, {0, 0.4f}},         {SpriteShape::Glow, {0, 0}, {0.99f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        // A detail of 0 asks for the shape's default, so the table tests each shape as it looks
        // when nothing is set.
        const auto img = sdl::rasterizeShape(c.shape, sdl::shapeDetail(c.shape, 0), 64);
        EXPECT_GT(coverageAt(img, c.inside.x, c.inside.y), 0.9f);
        EXPECT_LT(coverageAt(img, c.outside.x, c.outside.y), 0.1f);
    }
}

TEST(ShapeArtTest, EdgesAreSmoothAndHalvingKeepsCoverage) {
    const auto img = sdl::rasterizeShape(SpriteShape::Circle, 0, 64);
    int partial = 0;
    for (auto p : img.argb)
        if ((p >> 24) > 10 && (p >> 24) < 245) ++partial;
    EXPECT_GT(partial, 100);  // anti-aliased rim

    const auto half = sdl::halve(img);
    ASSERT_EQ(half.size, 32);
    double a = 0, b = 0;
    for (auto p : img.argb) a += p >> 24;
    for (auto p : half.argb) b += p >> 24;
    // The half has a quarter as many pixels, so its alpha sum times four must match the original;
    // 1% allows for rounding.
    EXPECT_NEAR(b * 4.0, a, a * 0.01);
    for (auto p : half.argb) {
        // Fully clear pixels are skipped because their colour never shows.
        if ((p >> 24) > 0) {
            ASSERT_EQ((p >> 16) & 0xFF, 255u);  // no dark fringe
        }
    }
}

TEST(ShapeArtTest, DetailFallsBackToEachShapesDefault) {
    EXPECT_FLOAT_EQ(sdl::shapeDetail(SpriteShape::Star, 0), 5);
    EXPECT_FLOAT_EQ(sdl::shapeDetail(SpriteShape::Star, 7), 7);
    EXPECT_FLOAT_EQ(sdl::shapeDetail(SpriteShape::Ring, 0), 0.2f);
    // 5 is out of range for a ring, so the default takes its place, whereas the star above accepts
    // 7.
    EXPECT_FLOAT_EQ(sdl::shapeDetail(SpriteShape::Ring, 5), 0.2f);
    EXPECT_FLOAT_EQ(sdl::shapeDetail(SpriteShape::RoundedBox, 12), 12.0f);  // a length, not a fraction
}

}  // namespace
}  // namespace lv
