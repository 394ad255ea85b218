// Switching the gravity field on and off with the power-up and the ball's flight.
#include "run/GravityScript.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void GravityScript::update() {
    if (!gravityObject) return;
    const RunState& state = runState(scene());
    const bool gravity = state.powerUps().gravity;
    const bool held = state.hold().inSlingshot();
    if (gravity != gravityObject->activeSelf()) gravityObject->setActive(gravity);
    // A ball held by a slingshot is left alone: the field would tug it out of the pull.
    if (gravity && pointEffector && pointEffector->enabled() == held) pointEffector->setEnabled(!held);
}

void GravityScript::onTriggerEnter(Shape& other) {
    if (!gravityObject || !other.object().compareTag(tags::Player)) return;
    // Each field pulls only until the ball first reaches its slingshot.
    scene().destroy(*gravityObject);
    gravityObject = nullptr;
    pointEffector = nullptr;
    object().removeComponent(*this);
}

}  // namespace lv
