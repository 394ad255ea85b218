// The side boundaries.
#include "course/FollowCamera.h"

#include "platform/GameObject.h"
#include "shared/ClassWide.h"

namespace lv {

void FollowCamera::start() {
    // The view's width is fixed when the camera is made, so the x is set once.
    const float edge = classWide.camera.cameraWidth / 2.0f + outside;
    Vec3 p = object().position();
    p.x = left ? -edge : edge;
    object().setPosition(p);
}

void FollowCamera::update() {
    Vec3 p = object().position();
    p.y = classWide.camera.cameraPos.y;
    object().setPosition(p);
}

}  // namespace lv
