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
        stillFor = 0.0f;
        sinceRisen = 0.0f;
        return;
    }
    const Vec2 at = body->position();
    if (sinceRisen == 0.0f || at.y > highest + riseReach) {
        highest = at.y;
        sinceRisen = 0.0f;
    }
    sinceRisen += scene().time().fixedDeltaTime;
    if (sinceRisen >= giveUpSeconds) {
        sinceRisen = 0.0f;
        if (BallScript* ball = get<BallScript>()) ball->DieFall();
        return;
    }
    // Getting anywhere (farther than restReach) starts the count again from where the ball now is.
    if (stillFor == 0.0f || distance(at, restingAt) > restReach) {
        restingAt = at;
        stillFor = 0.0f;
    }
    stillFor += scene().time().fixedDeltaTime;
    if (stillFor < restSeconds) return;
    // A roll that fails (the ball still pinned) is tried again after as long.
    stillFor = 0.0f;
    const float towardsMiddle = at.x > 0.0f ? -1.0f : 1.0f;
    body->setVelocity({towardsMiddle * rollSpeed, rollLift});
}

}  // namespace lv
