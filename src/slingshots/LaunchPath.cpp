// The slingshot's launch and the free flight, integrated as the physics world steps a dynamic body: velocity
// first (gravity and the spring's force, then the body's damping), then the position.
#include "slingshots/LaunchPath.h"

namespace lv {

namespace {
// A spring that has not thrown the ball within this many steps never will.
constexpr int kMostReleaseTicks = 100;
}  // namespace

LaunchPath LaunchPath::release(const Spring& spring, Vec2 pulled) {
    LaunchPath path;
    const float h = spring.step;
    const float keep = 1.0f / (1.0f + h * spring.damping);
    Vec2 x = pulled;
    Vec2 v{};
    Vec2 pre{};
    for (int tick = 0; tick < kMostReleaseTicks; ++tick) {
        if (v.length() < pre.length()) {
            path.launched = true;
            path.position = x;
            path.velocity = pre;
            path.releaseTicks = tick;
            return path;
        }
        pre = v;
        const Vec2 a =
            spring.gravity - (x - spring.anchor) * (spring.omega * spring.omega) - v * (2.0f * spring.zeta * spring.omega);
        v = (v + a * h) * keep;
        x += v * h;
    }
    return path;
}

std::vector<Vec2> LaunchPath::flight(const Spring& spring, float floorY, int maxTicks) const {
    std::vector<Vec2> out;
    if (!launched) return out;
    const float h = spring.step;
    const float keep = 1.0f / (1.0f + h * spring.damping);
    Vec2 x = position;
    Vec2 v = velocity;
    bool risen = x.y >= floorY;
    out.push_back(x);
    for (int tick = 0; tick < maxTicks; ++tick) {
        v = (v + spring.gravity * h) * keep;
        x += v * h;
        out.push_back(x);
        risen = risen || x.y >= floorY;
        if (risen && v.y < 0.0f && x.y < floorY) break;
    }
    return out;
}

}  // namespace lv
