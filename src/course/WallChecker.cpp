// The wall probe.
#include "course/WallChecker.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"
#include "shared/Tags.h"

namespace lv {

void WallChecker::start() {
    classWide.wallChecker.inWall = false;
    if (!Ball) Ball = scene().findWithTag(tags::Player);
}

void WallChecker::update() {
    if (classWide.wallChecker.inWall) {
        if (const Camera* cam = scene().mainCamera()) {
            const Vec2 p = cam->screenToWorld(scene().input().pointer().position);
            // A screen point converts onto the camera's own plane.
            object().setPosition(Vec3{p, cam->object().position().z});
        }
    } else if (Ball) {
        object().setPosition(Ball->position());
    }
}

void WallChecker::onTriggerEnter(Shape& other) {
    if (!other.object().compareTag(tags::Wall)) return;
    scene().log().trace("IN");
    classWide.wallChecker.inWall = true;
}

void WallChecker::onTriggerExit(Shape& other) {
    if (!other.object().compareTag(tags::Wall)) return;
    scene().log().trace("Out");
    classWide.wallChecker.inWall = false;
}

}  // namespace lv
