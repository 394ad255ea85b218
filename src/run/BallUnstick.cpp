// Rolling a ball that lies still outside every slingshot off whatever holds it.
#include "run/BallUnstick.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/ClassWide.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

void BallUnstick::fixedUpdate() {
    Body* body = object().body();
    // Held by a slingshot, still on the starting spring, frozen or stuck on a spike, or the run is over:
    // lying still is what the ball is meant to do.
    const bool free = body && body->bodyType() == BodyType::Dynamic && !classWide.ball.inSlingshot && !classWide.ball.stop &&
                      !classWide.ball.dead && !object().get<StartingSlingshot>();
    if (!free || body->velocity().length() >= restSpeed) {
        stillFor = 0.0f;
        return;
    }
    stillFor += scene().time().fixedDeltaTime;
    if (stillFor < restSeconds) return;
    stillFor = 0.0f;
    const float towardsMiddle = object().position().x > 0.0f ? -1.0f : 1.0f;
    body->setVelocity({towardsMiddle * rollSpeed, rollLift});
}

}  // namespace lv
