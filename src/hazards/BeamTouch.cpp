// What a laser beam does to the ball.
#include "hazards/BeamTouch.h"

#include "shared/BallActions.h"

namespace lv {

void BeamTouch::ballEntered(BallActions& ball, Shape&) {
    // With a shield the ball flies on through the beam.
    if (!ball.shieldTakes()) ball.dieBurnt(object());
}

}  // namespace lv
