// A planned flight tested only against the shapes its path can reach ends exactly as one tested against every
// shape on every step: the same catch, the same gems, the same nearest approach. (A flight that can no longer be
// caught is followed no further, so what it would have picked up on its way down is not counted: a lost shot
// is worth nothing but its nearest approach.)
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/FlightWorld.h"
#include "app/LaunchModel.h"

namespace lv {
namespace {

using Kind = SeenShape::Kind;

// The flight as the plain reading of the physics gives it: every shape, every step.
Flight flyPastEveryShape(const LaunchModel& m, const std::vector<SeenShape>& things, Vec2 pulled, float lead, Vec2 aimAt) {
    Flight f;
    Vec2 x = pulled, v{}, pre{};
    const float h = m.step;
    const float keep = 1.0f / (1.0f + h * m.damping);
    auto blocked = [&](Vec2 p, float when) {
        for (const SeenShape& th : things)
            if ((th.kind == Kind::Solid && th.overlaps(p, m.ballRadius, when, 0.04f)) ||
                (th.kind == Kind::Deadly && th.dangerousAt(when) && th.overlaps(p, m.ballRadius, when, 0.1f)))
                return true;
        return false;
    };
    if (blocked(x, lead)) return f;
    for (int tick = 0; tick < 60; ++tick) {
        if (tick > 0 && blocked(x, lead)) return f;
        if (v.length() < pre.length()) {
            v = pre;
            f.launched = true;
            break;
        }
        pre = v;
        const Vec2 a = m.gravity - (x - m.anchor) * (m.omega * m.omega) - v * (2.0f * m.zeta * m.omega);
        v = (v + a * h) * keep;
        x += v * h;
        lead += h;
    }
    if (!f.launched) return f;
    std::vector<std::uint64_t> collected;
    for (float t = 0.0f; t < LaunchModel::kFlightSeconds; t += h) {
        const Vec2 before = x;
        v = (v + m.gravity * h) * keep;
        x += v * h;
        const float when = lead + t + h;
        f.closest = std::min(f.closest, distance(x, aimAt));
        const Vec2 mid = (before + x) * 0.5f;
        for (const SeenShape& th : things) {
            switch (th.kind) {
                case Kind::Solid:
                    if (th.overlaps(mid, m.ballRadius, when, 0.04f) || th.overlaps(x, m.ballRadius, when, 0.04f)) return f;
                    break;
                case Kind::Deadly:
                    if (th.dangerousAt(when) && th.overlaps(x, m.ballRadius, when, 0.1f)) return f;
                    break;
                case Kind::Catch:
                    if (th.overlaps(x, m.ballRadius, when, -LaunchModel::kCatchDepth)) {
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
                        th.overlaps(x, m.ballRadius, when, 0.0f)) {
                        collected.push_back(th.id);
                        (th.kind == Kind::Gem ? f.gems : f.pickups) += th.value;
                    }
                    break;
            }
        }
        if (v.y < 0.0f && x.y < pulled.y - 6.0f) break;
    }
    return f;
}

// A course-like jumble above a slingshot at the origin: catches, gems, walls and hazards, some sliding, some
// turning about a body off their centre, lasers on a rhythm.
std::vector<SeenShape> jumble(std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-3.0f, 3.0f), up(-1.5f, 12.0f), unit(0.0f, 1.0f), speed(-1.5f, 1.5f);
    std::vector<SeenShape> out;
    const int n = 6 + static_cast<int>(unit(rng) * 30.0f);
    for (int i = 0; i < n; ++i) {
        SeenShape s;
        const float k = unit(rng);
        s.kind = k < 0.2f    ? Kind::Catch
                 : k < 0.35f ? Kind::Gem
                 : k < 0.45f ? Kind::Pickup
                 : k < 0.65f ? Kind::Deadly
                             : Kind::Solid;
        s.id = 1 + static_cast<std::uint64_t>(unit(rng) * 12.0f);  // shared now and then, as an object's shapes are
        s.value = 1 + i % 3;
        s.circle = unit(rng) < 0.5f;
        s.centre = {across(rng), up(rng)};
        s.radius = 0.2f + unit(rng) * 0.6f;
        s.half = {0.1f + unit(rng) * 2.5f, 0.1f + unit(rng) * 0.6f};
        s.angle = unit(rng) * 360.0f;
        s.y = s.centre.y;
        if (unit(rng) < 0.4f) s.velocity = {speed(rng), speed(rng) * 0.3f};
        if (unit(rng) < 0.25f) {
            s.spin = (unit(rng) - 0.5f) * 240.0f;
            s.pivot = s.centre + Vec2{speed(rng), speed(rng)};
        } else {
            s.pivot = s.centre;
        }
        if (s.kind == Kind::Deadly && unit(rng) < 0.5f) {
            s.timed = true;
            const float from = unit(rng) * 2.0f;
            s.burning = {{from, from + 0.8f}, {from + 2.5f, from + 3.3f}};
        }
        out.push_back(s);
    }
    return out;
}

TEST(FlightWorld, AFlightTestedOnlyAgainstWhatItCanReachEndsAsOneTestedAgainstEveryShape) {
    LaunchModel m;
    m.anchor = {0.0f, 0.0f};
    m.gravity = {0.0f, -9.81f};
    m.omega = 2.0f * kPi * 2.2f;
    m.zeta = 0.05f;
    m.damping = 0.1f;
    m.ballRadius = 0.25f;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(-178.0f, -2.0f), length(0.3f, 1.0f), lead(0.0f, 0.1f);
    int caught = 0, blocked = 0, paid = 0, lost = 0;
    for (int world = 0; world < 300; ++world) {
        const std::vector<SeenShape> things = jumble(rng);
        const float soon = lead(rng);
        const FlightWorld laidOut = m.worldFor(things, soon);
        const Vec2 aimAt{0.0f, 4.0f};
        for (int shot = 0; shot < 12; ++shot) {
            const Vec2 pulled = m.anchor + rotate(Vec2{length(rng), 0.0f}, angle(rng));
            const Flight want = flyPastEveryShape(m, things, pulled, soon, aimAt);
            const Flight got = m.fly(laidOut, pulled, soon, aimAt);
            ASSERT_EQ(got.launched, want.launched) << world << "/" << shot;
            ASSERT_EQ(got.caught, want.caught) << world << "/" << shot;
            ASSERT_EQ(got.target, want.target) << world << "/" << shot;
            ASSERT_EQ(got.targetY, want.targetY) << world << "/" << shot;
            ASSERT_EQ(got.time, want.time) << world << "/" << shot;
            if (want.caught) {
                ASSERT_EQ(got.gems, want.gems) << world << "/" << shot;
                ASSERT_EQ(got.pickups, want.pickups) << world << "/" << shot;
            }
            ASSERT_EQ(got.closest, want.closest) << world << "/" << shot;
            caught += want.caught;
            blocked += !want.launched;
            paid += want.caught && want.gems + want.pickups > 0;
            lost += want.launched && !want.caught;
        }
    }
    // The jumble reaches every way a flight can end.
    EXPECT_GT(caught, 100);
    EXPECT_GT(blocked, 100);
    EXPECT_GT(paid, 100);
    EXPECT_GT(lost, 100);
}

TEST(FlightWorld, AShapeOutOfReachOfTheBallIsLeftOutAndOneWithinReachIsKept) {
    // A box 4 wide lying flat at (5, 0), another turning about a body 2 to its left, a circle sliding right.
    SeenShape flat;
    flat.circle = false;
    flat.centre = flat.pivot = {5.0f, 0.0f};
    flat.half = {2.0f, 0.1f};
    SeenShape turning = flat;
    turning.pivot = {3.0f, 0.0f};
    turning.spin = 90.0f;
    SeenShape sliding;
    sliding.centre = sliding.pivot = {0.0f, 5.0f};
    sliding.radius = 0.5f;
    sliding.velocity = {2.0f, 0.0f};
    const FlightWorld world({flat, turning, sliding}, 0.0f, 2.0f, 0.25f);
    std::vector<std::uint32_t> near;
    auto reach = [&](Vec2 at, float t) {
        world.reachable(at, at, world.sliceOf(t), near);
        return near;
    };
    using Near = std::vector<std::uint32_t>;
    // Just beyond the flat box's end, but within the turning one's sweep.
    EXPECT_EQ(reach({2.5f, 0.0f}, 0.05f), (Near{1}));
    // Above the flat box, closer than its half length but out of its height's reach.
    EXPECT_EQ(reach({5.0f, 0.6f}, 0.05f), (Near{1}));
    EXPECT_EQ(reach({5.0f, 0.3f}, 0.05f), (Near{0, 1}));
    // The circle a second on has slid 2 to the right.
    EXPECT_EQ(reach({0.0f, 5.0f}, 1.05f), (Near{}));
    EXPECT_EQ(reach({2.0f, 5.0f}, 1.05f), (Near{2}));
    // Outside the times laid out, every shape.
    EXPECT_EQ(world.sliceOf(5.0f), -1);
    EXPECT_EQ(reach({50.0f, 50.0f}, 5.0f), (Near{0, 1, 2}));
}

}  // namespace
}  // namespace lv
