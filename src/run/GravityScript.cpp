// Switching the gravity field on and off with the power-up and the ball's flight.
#include "run/GravityScript.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void GravityScript::update() {
    if (!wiring.gravityObject) return;
    const RunState& state = runState(scene());
    const bool gravity = state.powerUps().gravity;
    const bool held = state.hold().inSlingshot();
    if (gravity != wiring.gravityObject->activeSelf()) wiring.gravityObject->setActive(gravity);
    // A ball held by a slingshot is left alone: the field would tug it out of the pull.
    if (gravity && wiring.pointEffector && wiring.pointEffector->enabled() == held) wiring.pointEffector->setEnabled(!held);
}

void GravityScript::onTriggerEnter(Shape& other) {
    if (!wiring.gravityObject || !other.object().compareTag(tags::Player)) return;
    // Each field pulls only until the ball first reaches its slingshot.
    scene().destroy(*wiring.gravityObject);
    wiring.gravityObject = nullptr;
    wiring.pointEffector = nullptr;
    object().removeComponent(*this);
}

}  // namespace lv
