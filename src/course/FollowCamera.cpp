// The side boundaries.
#include "course/FollowCamera.h"

#include "platform/GameObject.h"
#include "shared/RunState.h"

namespace lv {

void FollowCamera::start() {
    // The view's width is fixed when the camera is made, so the x is set once.
    const float edge = runState(scene()).camera().cameraWidth / 2.0f + outside;
    Vec3 p = object().position();
    p.x = wiring.left ? -edge : edge;
    object().setPosition(p);
}

void FollowCamera::update() {
    Vec3 p = object().position();
    p.y = runState(scene()).camera().cameraPos.y;
    object().setPosition(p);
}

}  // namespace lv
