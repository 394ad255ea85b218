// The launch physics in the autoplayer's head: the release off the spring, then the flight through what it meets.
#include "app/LaunchModel.h"

#include <algorithm>

namespace lv {

namespace {

using Kind = SeenShape::Kind;

constexpr float kDeadlyMargin = 0.1f;
constexpr float kSolidMargin = 0.04f;
constexpr float kCatchDepth = 0.06f;  // a catch counts only this far into the trigger, for some room to spare

}  // namespace

Flight LaunchModel::fly(const std::vector<SeenShape>& things, Vec2 pulled, float lead, Vec2 aimAt) const {
    Flight f;
    Vec2 x = pulled;
    Vec2 v{};
    Vec2 pre{};
    const float h = step;
    const float keep = 1.0f / (1.0f + h * damping);
    // The release: the spring pulls until the first tick on which the speed falls; the ball keeps the tick
    // before's velocity.
    auto blocked = [&](Vec2 p, float when) {
        for (const SeenShape& th : things)
            if ((th.kind == Kind::Solid && th.overlaps(p, ballRadius, when, kSolidMargin)) ||
                (th.kind == Kind::Deadly && th.dangerousAt(when) && th.overlaps(p, ballRadius, when, kDeadlyMargin)))
                return true;
        return false;
    };
    // A pull into a wall or a hazard goes nowhere good.
    if (blocked(x, lead)) return f;
    for (int tick = 0; tick < 60; ++tick) {
        if (tick > 0 && blocked(x, lead)) return f;
        if (v.length() < pre.length()) {
            v = pre;
            f.launched = true;
            break;
        }
        pre = v;
        const Vec2 a = gravity - (x - anchor) * (omega * omega) - v * (2.0f * zeta * omega);
        v = (v + a * h) * keep;
        x += v * h;
        lead += h;
    }
    if (!f.launched) return f;

    std::vector<std::uint64_t> collected;
    for (float t = 0.0f; t < kFlightSeconds; t += h) {
        const Vec2 before = x;
        v = (v + gravity * h) * keep;
        x += v * h;
        const float when = lead + t + h;
        f.closest = std::min(f.closest, distance(x, aimAt));
        const Vec2 mid = (before + x) * 0.5f;
        for (const SeenShape& th : things) {
            switch (th.kind) {
                case Kind::Solid:
                    if (th.overlaps(mid, ballRadius, when, kSolidMargin) || th.overlaps(x, ballRadius, when, kSolidMargin))
                        return f;
                    break;
                case Kind::Deadly:
                    if (th.dangerousAt(when) && th.overlaps(x, ballRadius, when, kDeadlyMargin)) return f;
                    break;
                case Kind::Catch:
                    if (th.overlaps(x, ballRadius, when, -kCatchDepth)) {
                        f.caught = true;
                        f.target = th.id;
                        f.targetY = th.y;
                        f.time = t;
                        return f;
                    }
                    break;
                case Kind::Gem:
                case Kind::Pickup:
                    if (std::find(collected.begin(), collected.end(), th.id) == collected.end() &&
                        th.overlaps(x, ballRadius, when, 0.0f)) {
                        collected.push_back(th.id);
                        (th.kind == Kind::Gem ? f.gems : f.pickups) += th.value;
                    }
                    break;
            }
        }
        if (v.y < 0.0f && x.y < pulled.y - 6.0f) break;  // falling far below: lost
    }
    return f;
}

}  // namespace lv
