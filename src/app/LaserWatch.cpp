// The autoplayer's watch on the lasers: when each changed phase last, and the firings that follow from it.
#include "app/LaserWatch.h"

#include "app/LaunchModel.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

void LaserWatch::observe(Scene& scene) {
    const double now = scene.time().time;
    for (LaserBeamCycle* c : scene.findAll<LaserBeamCycle>()) {
        if (!c->hasStarted()) continue;
        auto [it, fresh] = seen_.try_emplace(c->object().id(), Seen{c->phase, now, c->firings == 0});
        if (!fresh && it->second.phase != c->phase) it->second = Seen{c->phase, now, false};
    }
}

std::vector<std::pair<float, float>> LaserWatch::firings(const LaserBeamCycle& c, double now) const {
    std::vector<std::pair<float, float>> out;
    auto it = seen_.find(c.object().id());
    if (it == seen_.end()) {
        out.emplace_back(0.0f, 1e9f);  // not watched yet: as dangerous as can be
        return out;
    }
    using Phase = LaserBeamCycle::Phase;
    Phase phase = it->second.phase;
    double from = it->second.since;
    bool firstRest = it->second.firstRest;
    while (from < now + LaunchModel::kFlightSeconds + 1.0) {
        const double length = phase == Phase::Warning  ? LaserBeamCycle::warningSeconds
                              : phase == Phase::Firing ? LaserBeamCycle::firingSeconds
                              : firstRest              ? c.firstRest
                                                       : c.restSeconds;
        if (phase == Phase::Firing)
            out.emplace_back(static_cast<float>(from - now - kLaserSlack), static_cast<float>(from + length - now + kLaserSlack));
        if (length <= 0.0) break;
        from += length;
        firstRest = false;
        phase = phase == Phase::Resting ? Phase::Warning : phase == Phase::Warning ? Phase::Firing : Phase::Resting;
    }
    return out;
}

}  // namespace lv
