// Keeps a run from getting stuck: a ball that gets nowhere outside every slingshot (lying on top of a wall, creeping
// along a ledge, pinned in a corner by a sliding wall) is rolled off towards the middle of the view, so it either
// flies on or falls and the run ends. A free ball that has not risen for longer than a few rolls take (carried
// sideways and rolled back, again and again) is lost as by a fall.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class BallUnstick : public ComponentOf<BallUnstick> {
public:
    // A ball that stays this close to where it was counts as lying still, however fast it rocks or creeps: a speed
    // test alone misses a ball that creeps along a ledge between the passes of a wall sliding over it.
    static constexpr float restReach = 0.25f;
    // How long the ball may lie still before it is rolled off.
    static constexpr float restSeconds = 1.5f;
    // The roll: sideways towards the middle, and a little up to clear the edge it lies on; quick enough to leave a
    // ledge before the fastest sliding wall comes round again and sweeps the ball back into the corner.
    static constexpr float rollSpeed = 4.0f;
    static constexpr float rollLift = 1.5f;

    // How long a free ball may go without rising by `riseReach` above the highest it has been since it was last
    // held, before the run ends as a fall.
    static constexpr float giveUpSeconds = 6.0f;
    static constexpr float riseReach = 0.25f;

    void fixedUpdate() override;

private:
    float stillFor_ = 0.0f;
    Vec2 restingAt_;  // where the ball was when it began to lie still
    float sinceRisen_ = 0.0f;
    float highest_ = 0.0f;  // the highest the free ball has been since it was last held
};

}  // namespace lv
