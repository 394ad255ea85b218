// Static walls.
#include "course/WallScript.h"

#include "course/WallExplosion.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {

namespace {
constexpr float minReach = 0.15f, maxReach = 1.0f;          // x scale
constexpr float minThickness = 0.15f, maxThickness = 1.5f;  // y scale
}  // namespace

void WallScript::start() {
    Random& random = courseDice(scene(), object());
    const float sx = random.rangeFloat(minReach, maxReach);
    const float sy = random.rangeFloat(minThickness, maxThickness);
    object().setLocalScale({sx, sy});
    // Only the spawn height survives: the wall always grows out of one of the two sides.
    Vec3 p = object().position();
    if (random.rangeInt(0, 2) == 1) {
        direction_ = 1;
        p.x = -runState(scene()).camera().cameraWidth / 2.0f - outside;
    } else {
        direction_ = -1;
        object().setLocalMirrored(true);
        p.x = runState(scene()).camera().cameraWidth / 2.0f + outside;
    }
    object().setPosition(p);
}

void WallScript::update() {
    if (bounces_ > bounceLimit && !exploded_) {
        Explode();
        exploded_ = true;
    }
}

void WallScript::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !collision.other->compareTag(tags::Player) || !wiring.bouncy) return;
    // A bouncy wall counts the ball's bounces itself.
    ++bounces_;
    if (wiring.bounceAnimation) wiring.bounceAnimation->setTrigger(triggers::Bounce);
}

void WallScript::Explode() {
    explodeWall(object(), wiring.explosionParticles);
}

}  // namespace lv
