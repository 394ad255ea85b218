// Lasers: side placement and the zap.
#include "hazards/LaserScript.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"

namespace lv {

namespace {
// What gets placed and whose height is heard: the laser object above this component's own.
GameObject& laserObject(GameObject& own) {
    return own.parent() ? *own.parent() : own;
}
}  // namespace

void LaserScript::start() {
    laserSound_ = get<AudioSource>();
    GameObject& laser = laserObject(object());
    // Only the height and depth survive: the laser always fires from one of the two sides.
    const Vec3 own = object().position();
    const float edge = runState(scene()).camera().cameraWidth / 2.0f + outside;
    if (courseDice(scene(), object()).rangeInt(0, 2) == 1) {
        direction_ = 1;
        laser.setPosition(Vec3{-edge, own.y, own.z});
    } else {
        direction_ = -1;
        laser.setLocalMirrored(true);
        laser.setPosition(Vec3{edge, own.y, own.z});
    }
}

void LaserScript::playSound() {
    const float y = laserObject(object()).position().y;
    const float bottom = runState(scene()).camera().cameraPos.y - runState(scene()).camera().cameraHeight / 2.0f;
    const float top = runState(scene()).camera().cameraPos.y + runState(scene()).camera().cameraHeight / 2.0f;
    if (y > bottom && y < top + heardAbove && laserSound_) laserSound_->play();
}

}  // namespace lv
