// Colours: the game stores 8-bit RGBA; drawing takes channels from 0 to 1 (the 8-bit value divided by 255).
#pragma once
#include <cstdint>

namespace lv {

struct Colour32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    constexpr bool operator==(const Colour32&) const = default;
};

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Colour(Colour32 c)  // NOLINT: the game hands 8-bit colours to drawables everywhere
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    constexpr bool operator==(const Colour&) const = default;
    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Colour white() { return {1, 1, 1, 1}; }
};

constexpr Colour lerp(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace lv
