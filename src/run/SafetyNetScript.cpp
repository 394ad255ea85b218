// The safety net's following, its expiry and the clearing around it at its catch.
#include "run/SafetyNetScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "run/PowerUps.h"
#include "shared/BallActions.h"
#include "shared/Clearable.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {

void SafetyNetScript::awake() {
    // Spawned at the origin, the net goes under the ball at once: its start step comes only after the next
    // physics tick, in which a net left at the origin could catch a ball passing there.
    if (GameObject* ball = scene().findWithTag(tags::Player)) player_ = ball->id();
    follow();
}

void SafetyNetScript::start() {
    Scene& s = scene();
    checkWired(wiring, "SafetyNetScript", s.log());
    follow();
    // A ball already lower than the net's height gets the net at the very edge, rushing in.
    const GameObject* ball = s.resolve(player_);
    if (ball && ball->position().y <= runState(scene()).camera().bottomEdge() + heightAboveBottom && wiring.fastAnimator)
        wiring.fastAnimator->setTrigger(triggers::Fast);
    goneAt_ = s.time().time + secondsBeforeFade + fadeSeconds;
    startRoutine(expiry());
}

void SafetyNetScript::update() {
    if (!move_) {
        object().setPosition(pos_);
        return;
    }
    follow();
}

void SafetyNetScript::follow() {
    const GameObject* ball = scene().resolve(player_);
    if (!ball) return;
    const float bottom = runState(scene()).camera().bottomEdge();
    const Vec3 at = ball->position();
    const float y = at.y > bottom + heightAboveBottom ? bottom + heightAboveBottom : bottom;
    pos_ = Vec3{at.x, y, 0.0f};
    object().setPosition(pos_);
}

float SafetyNetScript::secondsLeft() const {
    if (usedSlingshot_) return 0.0f;
    return static_cast<float>(std::max(0.0, goneAt_ - scene().time().time));
}

Routine SafetyNetScript::expiry() {
    co_await waitSeconds(secondsBeforeFade);
    if (wiring.fastAnimator)
        wiring.fastAnimator->setTrigger(playerSettings(scene()).reducedMotion() ? triggers::FadeSteady : triggers::Fade);
    co_await waitSeconds(fadeSeconds);
    scene().recorder().record("powerup_end", {{"kind", "safety"}, {"reason", recordName(PowerUpEnd::Expired)}});
    // It ran out untouched: it sounds as every other power-up whose time ran out.
    if (PowerUps* powerUps = scene().find<PowerUps>()) powerUps->playEnd();
    runState(scene()).safetyNet().gone();
    scene().destroy(object());
}

void SafetyNetScript::onTriggerEnter(Shape& other) {
    if (usedSlingshot_ || !other.object().compareTag(tags::Player)) return;
    stopAllRoutines();
    usedSlingshot_ = true;
    move_ = false;
    pos_ = object().position();
    scene().recorder().record("net_catch", [&] { return nlohmann::json{{"net", {pos_.x, pos_.y}}}; });
    scene().recorder().record("powerup_end", {{"kind", "safety"}, {"reason", "used"}});
    clearAround();
}

void SafetyNetScript::ballEntered(BallActions& ball, Shape& area) {
    ball.catchByNet(object(), area);
}

void SafetyNetScript::clearAround() {
    const Vec2 at = object().position().xy();
    for (GameObject* o : scene().activeObjects()) {
        Clearable* clearable = o->get<Clearable>();
        if (!clearable) continue;
        const ClearRule rule = clearable->clearedBy(Clearing::Net);
        if (o->parent() && !rule.evenAsChild) continue;
        const Vec2 where = o->position().xy();
        bool near = false;
        switch (rule.reach) {
            case ClearReach::Never:
                break;
            case ClearReach::Hazard:
            case ClearReach::Wall:
            case ClearReach::ArmsPass:
                near = (where - at).length() <= clearingRadius;
                break;
            case ClearReach::Crossing:
                near = std::fabs(where.y - at.y) <= clearingRadius;
                break;
        }
        if (near) clearable->clearAway();
    }
}

}  // namespace lv
