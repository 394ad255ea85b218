// What a spike does to the ball.
#include "hazards/SpikeTouch.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"

namespace lv {

void SpikeTouch::ballEntered(BallActions& ball, Shape&) {
    // The shield is asked first. Without it the spike must stay in the scene, because the dead
    // ball is now stuck to it; hence the early return.
    if (!ball.shieldTakes()) {
        ball.dieStuckTo(object());
        return;
    }
    if (wiring.breakSparks) scene().spawn(*wiring.breakSparks, object().position(), 0.0f);
    scene().destroy(object());
}

void SpikeTouch::clearAway() {
    scene().destroy(object());
}

}  // namespace lv
