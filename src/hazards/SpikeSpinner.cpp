// The orbiting spike's turn.
#include "hazards/SpikeSpinner.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"

namespace lv {

void SpikeSpinner::start() {
    Random& random = courseDice(scene(), object());
    direction_ = random.rangeInt(0, 2) == 0 ? -1 : 1;
    speed_ = random.rangeInt(minSpeed, maxSpeed);
}

void SpikeSpinner::fixedUpdate() {
    const float step = scene().time().fixedDeltaTime;
    // The turn is added to the local rotation, so it is relative to whatever the arm hangs on.
    // Speed 100 with a step of 0.02 s turns it 2 degrees per step.
    object().setLocalRotation(object().localRotation() + static_cast<float>(direction_ * speed_) * step);
}

void SpikeSpinner::clearAway() {
    scene().destroy(object());
}

}  // namespace lv
