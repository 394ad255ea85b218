// The autoplayer's watch on the lasers: each laser's phase as a person notices it, a reaction time late, and the
// firings that follow from what has been seen of its rhythm.
#include "app/LaserWatch.h"

#include "app/LaunchModel.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

void LaserWatch::observe(const Scene& scene, const std::vector<LaserBeamCycle*>& cycles) {
    const double now = scene.time().time;
    for (const LaserBeamCycle* c : cycles) {
        if (!c->hasStarted()) continue;
        auto [it, fresh] = seen_.try_emplace(c->object().id());
        Seen& s = it->second;
        if (fresh) {
            // First seen in the middle of a phase: which one is plain, not when it began.
            s.phase = s.truePhase = c->phase();
            s.since = now;
            s.sinceKnown = false;
            continue;
        }
        if (c->phase() != s.truePhase) {
            s.truePhase = c->phase();
            s.coming.push_back({c->phase(), now});
        }
        while (!s.coming.empty() && s.coming.front().at + kReactionSeconds <= now) {
            const Change ch = s.coming.front();
            s.coming.pop_front();
            // A rest watched from its start to the warning that ends it gives the laser's rhythm.
            if (s.phase == Phase::Resting && ch.phase == Phase::Warning && s.sinceKnown) s.rest = ch.at - s.since;
            s.phase = ch.phase;
            s.since = ch.at;
            s.sinceKnown = true;
        }
    }
}

std::vector<std::pair<float, float>> LaserWatch::firings(const LaserBeamCycle& c, double now) const {
    std::vector<std::pair<float, float>> out;
    auto it = seen_.find(c.object().id());
    if (it == seen_.end()) {
        out.emplace_back(0.0f, 1e9f);  // not watched yet: as dangerous as can be
        return out;
    }
    const Seen& s = it->second;
    auto burning = [&](double from, double to) {
        out.emplace_back(static_cast<float>(from - now - kLaserSlack), static_cast<float>(to - now + kLaserSlack));
    };
    Phase phase = s.phase;
    double from = s.since;
    if (!s.sinceKnown) {
        // First seen in the middle of a phase: a warning may turn into a firing at once, a firing may last a whole
        // firing more, and a rest may end at any moment.
        if (phase == Phase::Warning) phase = Phase::Firing;
        from = phase == Phase::Resting ? now - LaserBeamCycle::minRestSeconds : now;
    }
    while (from < now + LaunchModel::kFlightSeconds + 1.0) {
        double length = 0.0;
        switch (phase) {
            case Phase::Warning:
                length = LaserBeamCycle::warningSeconds;
                break;
            case Phase::Firing:
                length = LaserBeamCycle::firingSeconds;
                burning(from, from + length);
                break;
            case Phase::Resting:
                // A rest not yet watched from end to end may end as soon as the shortest rest does: from then on
                // the laser could be firing.
                if (!s.rest) {
                    burning(from + LaserBeamCycle::minRestSeconds + LaserBeamCycle::warningSeconds, 1e9);
                    return out;
                }
                length = *s.rest;
                break;
        }
        from += length;
        phase = phase == Phase::Resting ? Phase::Warning : phase == Phase::Warning ? Phase::Firing : Phase::Resting;
    }
    return out;
}

}  // namespace lv
