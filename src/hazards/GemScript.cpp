// A gem taken by the ball, and the magnet's pull on it.
#include "hazards/GemScript.h"

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void GemScript::start() {
    if (const GameObject* ball = scene().findWithTag(tags::Player)) player_ = ball->id();
}

void GemScript::update() {
    if (!runState(scene()).powerUps().magnet) return;
    const GameObject* ball = scene().resolve(player_);
    const Body* body = ball ? ball->body() : nullptr;
    if (!body) return;
    const Vec3 target{body->position(), 0.0f};
    const Vec3 at = object().position();
    const Vec3 toBall = target - at;
    const float distance = toBall.length();
    if (distance >= magnetReach) return;
    const float reach = magnetSpeed * scene().time().deltaTime;
    // Never past the ball: a gem closer than one frame's pull lands on it.
    object().setPosition(distance <= reach ? target : at + toBall * (reach / distance));
}

void GemScript::ballEntered(BallActions& ball, Shape&) {
    if (wiring.sparkle) scene().spawn(*wiring.sparkle, object().position(), 0.0f);
    ball.takeGems(wiring.worth, object());
    scene().destroy(object());
}

}  // namespace lv
