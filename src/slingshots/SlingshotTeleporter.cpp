// The teleporting slingshot's jump.
#include "slingshots/SlingshotTeleporter.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"

namespace lv {

void SlingshotTeleporter::start() {
    if (wiring.teleportOnStart) Teleport();
}

void SlingshotTeleporter::Teleport() {
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    const float x = courseDice(scene(), object()).rangeFloat(sideMargin - half, half - sideMargin);
    const Vec3 at = object().position();
    // Its body is moved with it, so physics does not pull it back to where it stood.
    if (Body* body = object().body())
        body->setPosition(Vec2{x, at.y});
    else
        object().setPosition(Vec3{x, at.y, at.z});
}

}  // namespace lv
