// The launch physics in the autoplayer's head: the release off the spring, then the flight through what it meets.
#include "app/LaunchModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lv {

namespace {

using Kind = SeenShape::Kind;

constexpr float kDeadlyMargin = 0.1f;
constexpr float kSolidMargin = 0.04f;
constexpr int kReleaseTicks = 60;

// The box round a run of points.
struct Span {
    Vec2 lo{1e30f, 1e30f};
    Vec2 hi{-1e30f, -1e30f};
    void add(Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
};

}  // namespace

FlightWorld LaunchModel::worldFor(std::vector<SeenShape> things, float lead) const {
    // The longest release, then the whole flight, and a step to spare.
    const float last = lead + static_cast<float>(kReleaseTicks + 2) * step + kFlightSeconds + step;
    return FlightWorld(std::move(things), lead, last, ballRadius);
}

Flight LaunchModel::fly(const FlightWorld& world, Vec2 pulled, float lead, Vec2 aimAt) const {
    thread_local std::vector<std::uint32_t> near;
    const std::vector<SeenShape>& things = world.shapes();
    Flight f;
    Vec2 x = pulled;
    Vec2 v{};
    Vec2 pre{};
    const float h = step;
    const float keep = 1.0f / (1.0f + h * damping);

    // The release: the spring pulls until the first tick on which the speed falls; the ball keeps the tick
    // before's velocity. Where it is on each tick, and when, is followed first; what it meets on the way after.
    // Kept from flight to flight: every tick read below is written first.
    thread_local std::array<Vec2, kReleaseTicks + 1> held;
    thread_local std::array<float, kReleaseTicks + 1> heldAt;
    int ticks = 0;
    for (int tick = 0; tick < kReleaseTicks; ++tick) {
        held[ticks] = x;
        heldAt[ticks] = lead;
        ++ticks;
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
    // A ball that never leaves goes nowhere, and a pull into a wall or a hazard goes nowhere good: the same
    // empty flight either way.
    if (!f.launched) return Flight{};
    auto blocked = [&](const SeenShape& th, Vec2 p, float when) {
        return (th.kind == Kind::Solid && th.overlaps(p, ballRadius, when, kSolidMargin)) ||
               (th.kind == Kind::Deadly && th.dangerousAt(when) && th.overlaps(p, ballRadius, when, kDeadlyMargin));
    };
    for (int i = 0; i < ticks;) {
        // The ticks of one slice of time at once, against what they can reach.
        const int slice = world.sliceOf(heldAt[i]);
        int end = i;
        Span span;
        while (end < ticks && world.sliceOf(heldAt[end]) == slice) span.add(held[end++]);
        world.reachable(span.lo, span.hi, slice, near);
        if (!near.empty())
            for (int k = i; k < end; ++k)
                for (std::uint32_t n : near)
                    if (blocked(things[n], held[k], heldAt[k])) return Flight{};
        i = end;
    }

    // The flight: free of every shape until it meets one. Its path is followed a slice of time ahead, then the
    // steps of that slice are tested together against the shapes they can reach, in the order of the steps.
    const auto most = static_cast<std::size_t>(std::ceil(kFlightSeconds / h)) + 2;
    thread_local std::vector<Vec2> path;  // path[s] is where step s starts, path[s + 1] where it ends
    thread_local std::vector<float> times, flown;
    if (path.size() < most + 1) {
        path.resize(most + 1);
        times.resize(most);
        flown.resize(most);
    }
    std::vector<std::uint64_t> collected;
    float closestSquared = std::numeric_limits<float>::max();
    // Tests the steps from `first` up to `end`, all in one slice: true once the flight has ended on a shape.
    auto meets = [&](int first, int end, int slice) {
        Span span;
        for (int s = first; s <= end; ++s) span.add(path[s]);
        world.reachable(span.lo, span.hi, slice, near);
        for (int s = first; s < end; ++s) {
            const Vec2 at = path[s + 1];
            const float when = times[s];
            closestSquared = std::min(closestSquared, (at - aimAt).lengthSquared());
            const Vec2 mid = (path[s] + at) * 0.5f;
            for (std::uint32_t n : near) {
                const SeenShape& th = things[n];
                switch (th.kind) {
                    case Kind::Solid:
                        if (th.overlaps(mid, ballRadius, when, kSolidMargin) || th.overlaps(at, ballRadius, when, kSolidMargin))
                            return true;
                        break;
                    case Kind::Deadly:
                        if (th.dangerousAt(when) && th.overlaps(at, ballRadius, when, kDeadlyMargin)) return true;
                        break;
                    case Kind::Catch:
                        if (th.overlaps(at, ballRadius, when, -LaunchModel::kCatchDepth)) {
                            f.caught = true;
                            f.target = th.id;
                            f.targetY = th.y;
                            f.time = flown[s];
                            return true;
                        }
                        break;
                    case Kind::Gem:
                    case Kind::Pickup:
                        if (std::find(collected.begin(), collected.end(), th.id) == collected.end() &&
                            th.overlaps(at, ballRadius, when, 0.0f)) {
                            collected.push_back(th.id);
                            (th.kind == Kind::Gem ? f.gems : f.pickups) += th.value;
                        }
                        break;
                }
            }
        }
        return false;
    };
    int steps = 0, first = 0;
    int slice = world.sliceOf(lead + h);
    bool ended = false;
    path[0] = x;
    for (float t = 0.0f; t < kFlightSeconds; t += h) {
        v = (v + gravity * h) * keep;
        x += v * h;
        const float when = lead + t + h;
        const int now = world.sliceOf(when);
        if (now != slice) {
            if ((ended = meets(first, steps, slice))) break;
            first = steps;
            slice = now;
        }
        path[steps + 1] = x;
        times[steps] = when;
        flown[steps] = t;
        ++steps;
        if (v.y < 0.0f && x.y < pulled.y - 6.0f) break;  // falling far below: lost
        // Falling below the reach of every slingshot, and further below the one aimed at than the nearest the
        // flight has come to it so far: nothing later can catch the ball or bring it nearer.
        if (v.y < 0.0f && gravity.y <= 0.0f && x.y < world.catchFloor() && x.y < aimAt.y &&
            (aimAt.y - x.y) * (aimAt.y - x.y) >= closestSquared)
            break;
    }
    if (!ended) meets(first, steps, slice);
    if (closestSquared < std::numeric_limits<float>::max()) f.closest = std::sqrt(closestSquared);
    return f;
}

}  // namespace lv
