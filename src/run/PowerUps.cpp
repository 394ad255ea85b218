// Starting, restarting and ending the timed power-ups, and the aimer's display while the player pulls.
#include "run/PowerUps.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/RunScreen.h"
#include "shared/RunState.h"

namespace lv {

void PowerUps::start() {
    // The screens are found here; a power-up started before (the aimer at the run's start) finds them itself.
    if (!screen_) screen_ = scene().find<RunScreen>();
}

void PowerUps::update() {
    const RunState& state = runState(scene());
    const bool aimingActive = state.powerUps().aimingActive, canAim = state.slingshot().canAim;
    // The aimer shows only while the power-up runs and the player pulls a slingshot.
    if (aimingActive && !aiming_ && canAim) {
        if (wiring.aimer) wiring.aimer->setActive(true);
        aiming_ = true;
    }
    if (aimingActive && aiming_ && !canAim) {
        if (wiring.aimer) wiring.aimer->setActive(false);
        aiming_ = false;
    }
    // The shield ring and the magnet's field blink through their last seconds.
    for (PowerUp kind : {PowerUp::Magnet, PowerUp::Shield}) {
        GameObject* shown = display(kind);
        if (!shown || !shown->activeSelf()) continue;
        // Reduced motion: no blinks; the badge's seconds tell the end coming.
        const bool visible = playerSettings(scene()).reducedMotion() || shownWhileBlinking(secondsLeft(kind));
        for (SpriteRenderer* sprite : shown->getAll<SpriteRenderer>()) sprite->visible = visible;
    }
}

float PowerUps::secondsLeft(PowerUp kind) const {
    if (!running(kind)) return 0.0f;
    return static_cast<float>(std::max(0.0, endsAt_[index(kind)] - scene().time().time));
}

bool PowerUps::shownWhileBlinking(float secondsLeft) {
    if (secondsLeft > blinkForLast) return true;
    // Counted from the end, so every blinking display is in step whatever its length.
    return static_cast<int>(std::floor(secondsLeft * 5.0f)) % 2 == 0;
}

void PowerUps::start(PowerUp kind, PowerUpSource source, float seconds) {
    if (kind == PowerUp::Safety) return;
    if (!screen_) screen_ = scene().find<RunScreen>();
    if (running(kind)) finish(kind, PowerUpEnd::Replaced);
    begin(kind, seconds > 0.0f ? seconds : powerUp(kind).seconds, source);
}

void PowerUps::end(PowerUp kind) {
    if (running(kind)) finish(kind, PowerUpEnd::Used);
}

void PowerUps::endAllForReload() {
    for (const PowerUpDef& p : kPowerUps)
        if (running(p.kind)) finish(p.kind, PowerUpEnd::Reload);
}

void PowerUps::playStart() {
    if (wiring.startSound) wiring.startSound->play();
}

void PowerUps::playEnd() {
    if (wiring.endSound) wiring.endSound->play();
}

void PowerUps::begin(PowerUp kind, float seconds, PowerUpSource source) {
    scene().recorder().record("powerup_start", [&] {
        return nlohmann::json{{"kind", recordName(kind)}, {"seconds", seconds}, {"source", recordName(source)}};
    });
    switchOn(kind);
    endsAt_[index(kind)] = scene().time().time + seconds;
    timers_[index(kind)] = startRoutine(timer(kind, seconds));
    // The aimer granted at a run's start is there when the menu shows: nothing has been picked up or chosen.
    if (source != PowerUpSource::RunStart) playStart();
}

void PowerUps::finish(PowerUp kind, PowerUpEnd reason) {
    scene().recorder().record("powerup_end", [&] {
        return nlohmann::json{{"kind", recordName(kind)}, {"reason", recordName(reason)}};
    });
    RoutineHandle& handle = timers_[index(kind)];
    // The routine that calls this for an expiry is the one stopped here: it goes on to its end and no further.
    stopRoutine(handle);
    // A replaced power-up starts again at once: nothing is switched off, nothing sounds.
    if (reason == PowerUpEnd::Replaced) return;
    switchOff(kind);
    if (reason == PowerUpEnd::Expired && wiring.endSound) wiring.endSound->play();
}

Routine PowerUps::timer(PowerUp kind, float seconds) {
    const float fadeAfter = powerUp(kind).fadeAfter;
    if (fadeAfter > 0.0f) {
        co_await waitSeconds(fadeAfter);
        if (screen_) screen_->FadePowerUp(kind);
        co_await waitSeconds(seconds - fadeAfter);
    } else {
        co_await waitSeconds(seconds);
    }
    finish(kind, PowerUpEnd::Expired);
}

GameObject* PowerUps::display(PowerUp kind) const {
    switch (kind) {
        case PowerUp::Magnet:
            return wiring.magnetInfo;
        case PowerUp::Shield:
            return wiring.shieldInfo;
        default:
            return nullptr;
    }
}

void PowerUps::switchOn(PowerUp kind) {
    PowerUpFlags& run = runState(scene()).powerUps(PowerUpsKey{});
    // A display already shown starts again from the beginning.
    if (GameObject* shown = display(kind)) {
        if (shown->activeSelf()) shown->setActive(false);
        shown->setActive(true);
        for (SpriteRenderer* sprite : shown->getAll<SpriteRenderer>()) sprite->visible = true;
    }
    if (screen_) screen_->ShowPowerUp(kind, true);
    switch (kind) {
        case PowerUp::Aim:
            run.aimingActive = true;
            break;
        case PowerUp::Double:
            run.doubleCoins = 2;
            break;
        case PowerUp::Magnet:
            run.magnet = true;
            if (wiring.electricitySound) wiring.electricitySound->play();
            break;
        case PowerUp::Shield:
            run.shield = true;
            break;
        case PowerUp::Gravity:
            run.gravity = true;
            break;
        case PowerUp::Safety:
            break;
    }
}

void PowerUps::switchOff(PowerUp kind) {
    PowerUpFlags& run = runState(scene()).powerUps(PowerUpsKey{});
    if (GameObject* shown = display(kind)) shown->setActive(false);
    if (screen_) screen_->ShowPowerUp(kind, false);
    switch (kind) {
        case PowerUp::Aim:
            run.aimingActive = false;
            aiming_ = false;
            if (wiring.aimer && wiring.aimer->activeSelf()) wiring.aimer->setActive(false);
            break;
        case PowerUp::Double:
            run.doubleCoins = 1;
            break;
        case PowerUp::Magnet:
            run.magnet = false;
            if (wiring.electricitySound) wiring.electricitySound->stop();
            break;
        case PowerUp::Shield:
            run.shield = false;
            break;
        case PowerUp::Gravity:
            run.gravity = false;
            break;
        case PowerUp::Safety:
            break;
    }
}

}  // namespace lv
