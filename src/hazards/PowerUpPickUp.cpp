// Taking a power-up's pick-up.
#include "hazards/PowerUpPickUp.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"

namespace lv {

void PowerUpPickUp::ballEntered(BallActions& ball, Shape&) {
    // Every power-up is taken the same way, whatever it grants; the power-up's start sounds itself.
    ball.takePowerUp(wiring.kind, object());
    if (wiring.sparkle) scene().spawn(*wiring.sparkle, object().position(), 0.0f);
    scene().destroy(object());
}

}  // namespace lv
