// The clearing a continue makes around the point the run restarts from, so the ball does not meet at once what
// ended the run: spikes near it go, walls near it explode, and lasers whose beam crosses near it go.
#pragma once
#include "platform/Math.h"

namespace lv {

class Scene;

class RestartClearing {
public:
    // Spikes closer than this to the restart point are destroyed.
    static constexpr float spikeRadius = 5.0f;
    // Static walls this close or closer explode; a wall-tagged object without a wall's behaviour is destroyed.
    static constexpr float wallRadius = 10.0f;
    // Moving walls and lasers cross the whole view: what counts is how far their height is from the restart
    // point's. A laser spared here would stand on the very line a laser death restarts from.
    static constexpr float crossingReach = 10.0f;

    // Clears the scene's root objects around `restartPoint`. Objects under another object are left alone.
    static void clearAround(Scene& scene, Vec2 restartPoint);
};

}  // namespace lv
