// A spike's touch: the ball sticks to the spike and dies, carried along with it, unless its shield takes the touch;
// then the spike breaks into sparks and goes. Free spikes and the spikes orbiting a slingshot carry it.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class SpikeTouch : public ComponentOf<SpikeTouch>, public MetByBall {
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

    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
