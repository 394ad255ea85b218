// Switching the gravity field on and off with the power-up and the ball's flight.
#include "run/GravityScript.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"
#include "shared/Tags.h"

namespace lv {

void GravityScript::update() {
    if (!gravityObject) return;
    const BallShared& run = classWide.ball;
    if (run.gravity != gravityObject->activeSelf()) gravityObject->setActive(run.gravity);
    // A ball held by a slingshot is left alone: the field would tug it out of the pull.
    if (run.gravity && pointEffector && pointEffector->enabled() == run.inSlingshot) pointEffector->setEnabled(!run.inSlingshot);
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
