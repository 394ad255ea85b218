// Moving walls.
#include "course/MovingWallScript.h"

#include <cmath>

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
constexpr float minScale = 0.3f, maxScale = 1.0f;
// The upper bound is left out of the draw, so speeds run from 30 to 100.
constexpr int minSpeed = 30, maxSpeed = 101;
// A wall wraps once it is wholly past an edge, and comes back just outside the other one.
constexpr float wrapPast = 0.11f, wrapBackIn = 0.09f;
}  // namespace

void MovingWallScript::start() {
    // The draws share one generator, so their order matters: swapping scale, direction and speed
    // would give a different wall from the same dice.
    Random& random = courseDice(scene(), object());
    const float s = random.rangeFloat(minScale, maxScale);
    object().setLocalScale({s, s});
    const auto* sprite = get<SpriteRenderer>();
    // Half the drawn width, which lets the wrap test edges instead of the centre; without a sprite
    // it is 0.
    size_ = s * (sprite ? sprite->size.x : 0.0f) * 0.5f;
    direction_ = random.rangeInt(0, 2) == 0 ? -1 : 1;
    speed_ = random.rangeInt(minSpeed, maxSpeed);
    rb_ = get<Body>();
    // One pass in scene order; each comparison sees the moves made before it.
    for (GameObject* slingshot : scene().findAllWithTag(tags::Slingshot)) {
        const Vec3 here = object().position();
        const float dy = here.y - slingshot->position().y;
        // A wall level with the slingshot counts as above it. At dy 0.5 it rises by 1.0, ending
        // exactly 1.5 above.
        if (dy >= 0.0f && dy < slingshotClearance) {
            object().setPosition(Vec3{here.x, here.y + (slingshotClearance - dy), 0.0f});
        } else if (dy < 0.0f && dy > -slingshotClearance) {
            object().setPosition(Vec3{here.x, here.y - (slingshotClearance - std::fabs(dy)), 0.0f});
        }
    }
}

void MovingWallScript::update() {
    if (rb_) rb_->setVelocity({static_cast<float>(direction_ * speed_) * scene().time().fixedDeltaTime, 0.0f});
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    Vec3 p = object().position();
    // With half 3 and size_ 0.5, a wall past 3.61 reappears at -3.59, short of the -3.61 limit, so
    // the next test does not send it straight back.
    if (p.x > size_ + half + wrapPast) object().setPosition(Vec3{-half - size_ - wrapBackIn, p.y, 0.0f});
    p = object().position();
    if (p.x < -half - size_ - wrapPast) object().setPosition(Vec3{half + size_ + wrapBackIn, p.y, 0.0f});
    // The fifth bounce passes the limit of 4, and the wall bursts here rather than inside the
    // collision callback.
    if (bounces_ > bounceLimit && !exploded_) {
        Explode();
        exploded_ = true;
    }
}

void MovingWallScript::onCollisionEnter(const Collision& collision) {
    // A plain wall returns here, so its count stays 0 and it never bursts from bounces.
    if (!collision.other || !collision.other->compareTag(tags::Player) || !wiring.bouncy) return;
    // A bouncy wall counts the ball's bounces itself.
    ++bounces_;
    if (wiring.bounceAnimation) wiring.bounceAnimation->setTrigger(triggers::Bounce);
}

void MovingWallScript::Explode() {
    explodeWall(object(), wiring.explosionParticles);
}

}  // namespace lv
