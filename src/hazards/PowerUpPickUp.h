// A power-up's pick-up as the ball takes it: the power-up starts, the pick-up bursts into its sparkle and goes.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"
#include "shared/PowerUp.h"

namespace lv {

class GameObject;

class PowerUpPickUp : public ComponentOf<PowerUpPickUp>, public MetByBall {
public:
    // What the template sets.
    struct Wiring {
        PowerUp kind = PowerUp::Double;
        const GameObject* sparkle = nullptr;  // template: its burst when taken

        template <class V>
        void visit(V& v) {
            v.may(sparkle, "sparkle");
        }
    };
    Wiring wiring;

    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
