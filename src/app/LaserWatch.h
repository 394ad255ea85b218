// When each laser fires, as the autoplayer has watched it: its phase as last seen changing, so its rhythm can be
// told ahead over a flight.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hazards/LaserBeamCycle.h"

namespace lv {

class Scene;

class LaserWatch {
public:
    void observe(Scene& scene);
    void clear() { seen_.clear(); }

    // The coming firings of a laser, in seconds from now, over the next few seconds.
    std::vector<std::pair<float, float>> firings(const LaserBeamCycle& c, double now) const;

private:
    // Routines wake at frame boundaries: a firing may begin or end a frame away from its exact time.
    static constexpr double kLaserSlack = 0.06;
    struct Seen {
        LaserBeamCycle::Phase phase;
        double since;
        bool firstRest;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

}  // namespace lv
