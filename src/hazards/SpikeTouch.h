// A spike's touch: the ball sticks to the spike and dies, carried along with it, unless its shield takes the touch;
// then the spike breaks into sparks and goes. Free spikes and the spikes orbiting a slingshot carry it.
#pragma once
#include "platform/Component.h"
#include "shared/Clearable.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class SpikeTouch : public ComponentOf<SpikeTouch>, public MetByBall, public Clearable {
public:
    // What the template sets.
    struct Wiring {
        const GameObject* breakSparks = nullptr;  // template: what a spike broken by a shield bursts into

        template <class V>
        void visit(V& v) {
            v.may(breakSparks, "breakSparks");
        }
    };
    Wiring wiring;

    // A continue takes a free spike near the restart point (an orbiting one goes with its arm); the net's catch takes
    // every spike near it, wherever it hangs.
    ClearRule clearedBy(Clearing clearing) const override {
        return clearing == Clearing::Continue ? ClearRule{ClearReach::Hazard, false} : ClearRule{ClearReach::Hazard, true};
    }
    void clearAway() override;
    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
