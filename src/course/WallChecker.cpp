// The wall probe.
#include "course/WallChecker.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace lv {

void WallChecker::start() {
    inWall = false;
    if (!Ball) Ball = scene().findWithTag("Player");
}

void WallChecker::update() {
    if (inWall) {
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
    if (!other.object().compareTag("Wall")) return;
    scene().log().debug("IN");
    inWall = true;
}

void WallChecker::onTriggerExit(Shape& other) {
    if (!other.object().compareTag("Wall")) return;
    scene().log().debug("Out");
    inWall = false;
}

}  // namespace lv
