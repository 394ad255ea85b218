// Chooses the autoplayer's pull: a catch of the next slingshot up, with gems on the way and room for error.
#include "app/PullPlan.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

using Kind = SeenShape::Kind;

float valueOf(const Flight& f, float fromY, float nearestAboveY, const std::vector<std::uint64_t>& prized) {
    if (!f.caught) return -1000.0f - f.closest;
    float v = 100.0f + 30.0f * static_cast<float>(f.gems) + 8.0f * static_cast<float>(f.pickups) - 2.0f * f.time;
    // The slingshot the player means to reach (the shop's) is worth more than any other catch.
    if (std::find(prized.begin(), prized.end(), f.target) != prized.end()) return v + 500.0f;
    // The next slingshot up is worth the most: skipping one throws its catch away, and falling back is a waste.
    if (f.targetY < fromY + 0.5f) v -= 60.0f;
    v -= 6.0f * std::max(0.0f, f.targetY - nearestAboveY);
    return v;
}

}  // namespace

PullPlan choosePull(const LaunchModel& m, const std::vector<SeenShape>& things, float lead, float fromY,
                    const std::function<bool(Vec2)>& onScreen, const std::function<bool(Vec2)>& clearOfWidgets) {
    // The slingshot to aim at when nothing is caught: the nearest one above.
    Vec2 aimAt{m.anchor.x, m.anchor.y + 4.0f};
    float nearestAboveY = std::numeric_limits<float>::max();
    for (const SeenShape& th : things)
        if (th.kind == Kind::Catch && th.y > fromY + 0.5f && th.y < nearestAboveY) {
            nearestAboveY = th.y;
            aimAt = th.centre;
        }
    if (nearestAboveY == std::numeric_limits<float>::max()) nearestAboveY = fromY + 4.0f;
    std::vector<std::uint64_t> prized;
    for (const SeenShape& th : things)
        if (th.prized) {
            prized.push_back(th.id);
            aimAt = th.centre;
        }

    struct Candidate {
        Vec2 pull;
        Flight flight;
        float value;
        int angle, length;  // on the grid of pulls
    };
    const FlightWorld world = m.worldFor(things, lead);
    // Pulls down and to the sides, from gentle to full (the launch goes the other way), 2 degrees and 0.035
    // apart: every third angle and every other length first, then every pull round the best of those.
    static const std::vector<float> lengths = [] {
        std::vector<float> out;
        for (float len = 0.3f; len <= 1.0001f; len += 0.035f) out.push_back(std::min(len, 1.0f));
        return out;
    }();
    constexpr int kAngles = 89;       // -178 to -2 degrees, 2 apart
    constexpr int kCoarseAngles = 3;  // the first look tries every third of them
    const int kLengths = static_cast<int>(lengths.size());
    std::vector<Candidate> all;
    std::vector<signed char> tried(static_cast<std::size_t>(kAngles * kLengths), 0);
    auto tryPull = [&](int a, int l) {
        if (a < 0 || a >= kAngles || l < 0 || l >= kLengths) return;
        signed char& t = tried[static_cast<std::size_t>(a * kLengths + l)];
        if (t) return;
        t = 1;
        const Vec2 pull = rotate(Vec2{lengths[static_cast<std::size_t>(l)], 0.0f}, -178.0f + 2.0f * static_cast<float>(a));
        if (!onScreen(m.anchor + pull)) return;
        const Flight f = m.fly(world, m.anchor + pull, lead, aimAt);
        all.push_back({pull, f, valueOf(f, fromY, nearestAboveY, prized), a, l});
    };
    for (int a = 0; a < kAngles; a += kCoarseAngles)
        for (int l = 0; l < kLengths; l += 2) tryPull(a, l);
    // The best shots lie in wide windows of pulls that all catch, which the coarse pulls find; round the best of
    // them every pull is tried.
    constexpr std::size_t kRefined = 12;
    std::vector<Candidate> coarse = all;
    const std::size_t n = std::min(coarse.size(), kRefined);
    std::partial_sort(coarse.begin(), coarse.begin() + static_cast<std::ptrdiff_t>(n), coarse.end(),
                      [](const Candidate& x, const Candidate& y) { return x.value > y.value; });
    for (std::size_t k = 0; k < n; ++k)
        for (int da = -kCoarseAngles / 2; da <= kCoarseAngles / 2; ++da)
            for (int dl = -1; dl <= 1; ++dl) tryPull(coarse[k].angle + da, coarse[k].length + dl);
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });

    PullPlan best;
    // Among the best few, favour the pull whose neighbours catch too: a shot with room for error. The few are the
    // first 24 a finger can hold (over no widget). That dearer test is asked only of a pull that would be kept,
    // and of the pulls before it when they might have filled the few already.
    constexpr std::size_t kFew = 24;
    constexpr float kSteadyBonus = 25.0f;
    constexpr int kNudges = 4;
    std::size_t taken = 0;      // pulls known to be among the few
    std::vector<Vec2> unasked;  // pulls looked at but not kept, not asked yet whether a finger can hold them
    for (std::size_t i = 0; i < all.size() && taken < kFew; ++i) {
        const Candidate& c = all[i];
        // Sorted best first: once even a pull steady on every side could not beat the one kept, none after it can.
        if (best.found && c.value + kSteadyBonus * kNudges <= best.value) break;
        float v = c.value;
        if (c.flight.caught) {
            int steady = 0, left = kNudges;
            for (Vec2 nudge : {Vec2{1.5f, 0.0f}, Vec2{-1.5f, 0.0f}, Vec2{0.0f, 0.03f}, Vec2{0.0f, -0.03f}}) {
                // Once even the nudges left all catching could not lift it over the pull kept, it is not kept
                // whatever they do.
                if (best.found && c.value + kSteadyBonus * static_cast<float>(steady + left) <= best.value) break;
                --left;
                const float len = std::clamp(c.pull.length() + nudge.y, 0.1f, 1.0f);
                const float ang = radToDeg(std::atan2(c.pull.y, c.pull.x)) + nudge.x;
                const Flight f = m.fly(world, m.anchor + rotate(Vec2{len, 0.0f}, ang), lead, aimAt);
                if (f.caught && f.target == c.flight.target) ++steady;
            }
            v += kSteadyBonus * static_cast<float>(steady);
        }
        if (best.found && v <= best.value) {
            unasked.push_back(c.pull);
            continue;
        }
        if (taken + unasked.size() >= kFew) {
            for (std::size_t k = 0; k < unasked.size() && taken < kFew; ++k)
                if (clearOfWidgets(m.anchor + unasked[k])) ++taken;
            unasked.clear();
            if (taken >= kFew) break;  // the few were full before this pull
        }
        if (!clearOfWidgets(m.anchor + c.pull)) continue;
        ++taken;
        best.found = true;
        best.pull = c.pull;
        best.value = v;
        best.flight = c.flight;
    }
    return best;
}

}  // namespace lv
