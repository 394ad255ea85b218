// The clearing a continue makes around the point the run restarts from, so the ball does not meet at once what
// ended the run: hazards near it go whole (a spike, an orbiting arm with both its spikes, a bomb slingshot), walls
// near it explode, lasers whose beam crosses near it go, and old slingshots where the continue puts its own go.
#pragma once
#include "platform/Math.h"

namespace lv {

class Scene;

class RestartClearing {
public:
    // Spikes closer than this to the restart point are destroyed; an orbiting arm goes whole when its spikes can
    // pass closer than this, and a bomb slingshot when it stands closer.
    static constexpr float spikeRadius = 5.0f;
    // Static walls this close or closer explode; a wall-tagged object without a wall's behaviour is destroyed.
    static constexpr float wallRadius = 10.0f;
    // Moving walls and lasers cross the whole view: what counts is how far their height is from the restart
    // point's. A laser spared here would stand on the very line a laser death restarts from.
    static constexpr float crossingReach = 10.0f;
    // A course slingshot closer than this to where a continue places one of its own would double its arms.
    static constexpr float slingshotOverlap = 2.5f;

    // Clears the scene around `restartPoint`. Walls, lasers and free spikes are taken at the root; what hangs on
    // another object is left alone, but for an orbiting arm, which goes with every spike it carries.
    static void clearAround(Scene& scene, Vec2 restartPoint);
    // Removes the course slingshots standing where a continue is about to place one at `at`.
    static void clearSlingshotsAt(Scene& scene, Vec2 at);
};

}  // namespace lv
