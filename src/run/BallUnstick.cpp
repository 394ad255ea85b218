// Rolling a ball that gets nowhere outside every slingshot off whatever holds it.
#include "run/BallUnstick.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/RunState.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

void BallUnstick::fixedUpdate() {
    Body* body = object().body();
    // Held by a slingshot, still on the starting spring, frozen or stuck on a spike, or the run is over:
    // lying still is what the ball is meant to do.
    const bool free = body && body->bodyType() == BodyType::Dynamic && !runState(scene()).hold().inSlingshot() &&
                      !runState(scene()).ball().stop && !runState(scene()).ball().dead && !object().get<StartingSlingshot>();
    if (!free) {
        stillFor_ = 0.0f;
        sinceRisen_ = 0.0f;
        return;
    }
    const Vec2 at = body->position();
    if (sinceRisen_ == 0.0f || at.y > highest_ + riseReach) {
        highest_ = at.y;
        sinceRisen_ = 0.0f;
    }
    sinceRisen_ += scene().time().fixedDeltaTime;
    if (sinceRisen_ >= giveUpSeconds) {
        sinceRisen_ = 0.0f;
        if (BallScript* ball = get<BallScript>()) ball->DieFall();
        return;
    }
    // Getting anywhere (farther than restReach) starts the count again from where the ball now is.
    if (stillFor_ == 0.0f || distance(at, restingAt_) > restReach) {
        restingAt_ = at;
        stillFor_ = 0.0f;
    }
    stillFor_ += scene().time().fixedDeltaTime;
    if (stillFor_ < restSeconds) return;
    // A roll that fails (the ball still pinned) is tried again after as long.
    stillFor_ = 0.0f;
    const float towardsMiddle = at.x > 0.0f ? -1.0f : 1.0f;
    body->setVelocity({towardsMiddle * rollSpeed, rollLift});
}

}  // namespace lv
