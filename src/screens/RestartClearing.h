// The clearing a continue makes around the point the run restarts from, so the ball does not meet at once what
// ended the run: what declares itself clearable (shared/Clearable.h) and stands within the reach it names goes, by
// its own way (hazards whole, walls bursting), and old slingshots where the continue puts its own go.
#pragma once
#include "platform/Math.h"

namespace lv {

class Scene;

class RestartClearing {
public:
    // The reach for hazards: closer than this to the restart point (a spike, a bomb slingshot), or for an arm, its
    // spikes passing closer than this.
    static constexpr float spikeRadius = 5.0f;
    // The reach for walls: this close or closer.
    static constexpr float wallRadius = 10.0f;
    // Moving walls and lasers cross the whole view: what counts is how far their height is from the restart
    // point's. A laser spared here would stand on the very line a laser death restarts from.
    static constexpr float crossingReach = 10.0f;
    // A course slingshot closer than this to where a continue places one of its own would double its arms.
    static constexpr float slingshotOverlap = 2.5f;

    // Clears the scene around `restartPoint`. What hangs on another object is left alone unless it is taken
    // wherever it hangs (an orbiting arm, which goes with every spike it carries; a bomb slingshot).
    static void clearAround(Scene& scene, Vec2 restartPoint);
    // Removes the course slingshots standing where a continue is about to place one at `at`.
    static void clearSlingshotsAt(Scene& scene, Vec2 at);
};

}  // namespace lv
