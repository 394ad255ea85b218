// A power-up's pick-up as the ball takes it: the power-up starts, the pick-up bursts into its sparkle and goes.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"
#include "shared/PowerUp.h"

namespace lv {

class GameObject;

class PowerUpPickUp : public ComponentOf<PowerUpPickUp>, public MetByBall {
public:
    PowerUp kind = PowerUp::Double;
    const GameObject* sparkle = nullptr;  // template

    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
