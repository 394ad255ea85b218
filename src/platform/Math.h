// Small value types of the plane the game lives in: y grows upward, lengths in world units.
#pragma once
#include <cmath>

namespace lv {

// Plain arithmetic on points, angles and rectangles, passed by value and sharing no state. Angles
// are handed around in degrees, and rotate() turns them into radians only for the trigonometry.
// Equality compares components exactly, so two results that were rounded differently are unequal.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // Unit vector in the same direction; a zero vector stays zero.
    Vec2 normalized() const {
        // (3, 4) has length 5 and gives (0.6, 0.8). Lengths up to 1e-9 count as zero, which keeps
        // the division from blowing up.
        float l = length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}
constexpr float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts silently wherever a Vec3 is expected and its depth becomes
    // 0; GameObject::setPosition has a Vec2 overload that keeps the current depth instead.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degToRad(float d) {
    return d * kPi / 180.0f;
}
constexpr float radToDeg(float r) {
    return r * 180.0f / kPi;
}

// Positive degrees turn counter-clockwise with y up: (1, 0) by 90 gives about (0, 1). Zero returns
// v exactly, without rounding.
inline Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degToRad(degrees);
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// t is not clamped: from 2 to 6, 0.5 gives 4 and 1.5 runs past the end to 8.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}

// An axis-aligned rectangle in world units (drawn bounds of a renderer).
struct Rect {
    Vec2 min;
    Vec2 max;
    constexpr Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    // Edges count as inside, so a point on a border shared by two rectangles lies in both.
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace lv
