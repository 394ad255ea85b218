// The wall probe.
#include "course/WallChecker.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void WallChecker::start() {
    // The flag lives in the shared run state, so it is cleared here before the probe reports
    // anything.
    runState(scene()).wallChecker(WallCheckerKey{}).inWall = false;
    if (!Ball_) Ball_ = scene().findWithTag(tags::Player);
}

// The flag set by the trigger handlers picks what to follow. Inside a wall the probe goes with the
// pointer, so moving the pointer off the wall is what ends the overlap and returns the probe to
// the ball.
void WallChecker::update() {
    if (runState(scene()).wallChecker().inWall) {
        if (const Camera* cam = scene().mainCamera()) {
            const Vec2 p = cam->screenToWorld(scene().input().pointer().position);
            // A screen point converts onto the camera's own plane.
            object().setPosition(Vec3{p, cam->object().position().z});
        }
    } else if (Ball_) {
        object().setPosition(Ball_->position());
    }
}

// Other triggers and solids are ignored; from the next update the probe follows the pointer.
void WallChecker::onTriggerEnter(Shape& other) {
    if (!other.object().compareTag(tags::Wall)) return;
    scene().log().trace("IN");
    runState(scene()).wallChecker(WallCheckerKey{}).inWall = true;
}

void WallChecker::onTriggerExit(Shape& other) {
    if (!other.object().compareTag(tags::Wall)) return;
    scene().log().trace("Out");
    runState(scene()).wallChecker(WallCheckerKey{}).inWall = false;
}

}  // namespace lv
