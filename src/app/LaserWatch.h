// When each laser fires, as the autoplayer has watched it: its phases as a person sees them, a quarter second after
// they change, and the length of its rest once it has been seen resting from end to end, so its rhythm can be told
// ahead over a flight.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hazards/LaserBeamCycle.h"

namespace lv {

class Scene;

class LaserWatch {
public:
    // A person takes this long to notice a laser's warning (or any change of its phase) and act on it.
    static constexpr double kReactionSeconds = 0.25;

    // Looks at the scene's lasers (every laser cycle on an active object) this frame.
    void observe(const Scene& scene, const std::vector<LaserBeamCycle*>& cycles);
    void clear() { seen_.clear(); }

    // The coming firings of a laser, in seconds from now, over the next few seconds, as far as the watcher knows.
    std::vector<std::pair<float, float>> firings(const LaserBeamCycle& c, double now) const;

private:
    // Routines wake at frame boundaries: a firing may begin or end a frame away from its exact time.
    static constexpr double kLaserSlack = 0.06;
    using Phase = LaserBeamCycle::Phase;
    struct Change {
        Phase phase;
        double at;
    };
    struct Seen {
        Phase phase = Phase::Resting;  // as the player knows it: changes reach it after the reaction time
        double since = 0.0;
        bool sinceKnown = false;     // the phase was seen beginning (not already on when the laser came in view)
        std::optional<double> rest;  // learned from a rest seen from its start to its end
        Phase truePhase = Phase::Resting;
        std::deque<Change> coming;  // changes that happened but are not noticed yet
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

}  // namespace lv
