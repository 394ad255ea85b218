// What the autoplayer sees of one shape of the course: where it is, how its body moves, and what touching it
// means; and the reading of the scene into such shapes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace lv {

class GameObject;
class LaserWatch;
class Scene;

struct SeenShape {
    enum class Kind { Catch, Gem, Pickup, Deadly, Solid };

    Kind kind = Kind::Solid;
    int value = 0;
    std::uint64_t id = 0;  // the object that answers the contact (for catches: the slingshot)
    bool circle = true;
    Vec2 centre;
    float radius = 0.0f;
    Vec2 half;
    float angle = 0.0f;   // degrees
    Vec2 velocity;        // of the body that carries it
    Vec2 pivot;           // that body's position
    float spin = 0.0f;    // and its angular velocity, degrees per second
    float y = 0.0f;       // the catching object's height
    bool prized = false;  // a catch the player wants above any other (the shop slingshot it means to shop in)
    // A laser burns only while it fires: the times from now, in seconds, of its coming firings.
    bool timed = false;
    std::vector<std::pair<float, float>> burning;

    bool operator==(const SeenShape&) const = default;

    bool dangerousAt(float t) const {
        if (!timed) return true;
        for (auto [from, to] : burning)
            if (t >= from && t <= to) return true;
        return false;
    }
    Vec2 centreAt(float t) const {
        if (spin == 0.0f) return centre + velocity * t;
        return pivot + velocity * t + rotate(centre - pivot, spin * t);
    }
    bool overlaps(Vec2 p, float r, float t, float margin) const {
        const Vec2 c = centreAt(t);
        if (circle) {
            const float reach = radius + r + margin;
            return (p - c).lengthSquared() < reach * reach;
        }
        // Far from the box's bounding circle: no need to turn into its frame.
        const float bound = half.length() + r + margin;
        if ((p - c).lengthSquared() > bound * bound) return false;
        const Vec2 d = rotate(p - c, -(angle + spin * t));
        const Vec2 nearest{std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y)};
        const float reach = r + margin;
        return (d - nearest).lengthSquared() < reach * reach;
    }
};

// How the player takes the shop slingshot: kept clear of (it would open the shop in the middle of a run), aimed at,
// or the slingshot that holds the ball (after shopping).
enum class ShopWish { Avoid, AimAt, HeldBy };

// Every shape near the ball's flight, sorted into what catches, pays, kills or blocks.
std::vector<SeenShape> readScene(Scene& scene, const GameObject& ball, float fromY, float toY, const LaserWatch& lasers,
                                 ShopWish shop = ShopWish::Avoid);

}  // namespace lv
