// Keeps a run from getting stuck: a ball that comes to rest outside every slingshot (on top of a wall, in a
// corner) is rolled off towards the middle of the view, so it either flies on or falls and the run ends.
#pragma once
#include "platform/Component.h"

namespace lv {

class BallUnstick : public ComponentOf<BallUnstick> {
public:
    // Slower than this counts as lying still.
    static constexpr float restSpeed = 0.05f;
    // How long the ball may lie still before it is rolled off.
    static constexpr float restSeconds = 1.5f;
    // The roll: sideways towards the middle, and a little up to clear the edge it lies on.
    static constexpr float rollSpeed = 2.0f;
    static constexpr float rollLift = 1.5f;

    void fixedUpdate() override;

    float stillFor = 0.0f;
};

}  // namespace lv
