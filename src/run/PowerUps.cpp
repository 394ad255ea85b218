// Starting, restarting and ending the timed power-ups, and the aimer's display while the player pulls.
#include "run/PowerUps.h"

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"
#include "shared/RunScreen.h"

namespace lv {

void PowerUps::start() {
    // The screens are found here; a power-up started before (the aimer at the run's start) finds them itself.
    if (!screen_) screen_ = scene().find<RunScreen>();
}

void PowerUps::update() {
    const BallShared& run = classWide.ball;
    // The aimer shows only while the power-up runs and the player pulls a slingshot.
    if (run.aimingActive && !aiming && run.canAim) {
        if (aimer) aimer->setActive(true);
        aiming = true;
    }
    if (run.aimingActive && aiming && !run.canAim) {
        if (aimer) aimer->setActive(false);
        aiming = false;
    }
}

void PowerUps::start(PowerUp kind, float seconds) {
    if (!screen_) screen_ = scene().find<RunScreen>();
    RoutineHandle& handle = timers_[static_cast<std::size_t>(kind)];
    stopRoutine(handle);
    switchOn(kind);
    handle = startRoutine(timer(kind, seconds > 0.0f ? seconds : rule(kind).seconds));
}

void PowerUps::end(PowerUp kind) {
    stopRoutine(timers_[static_cast<std::size_t>(kind)]);
    switchOff(kind);
}

Routine PowerUps::timer(PowerUp kind, float seconds) {
    const float fadeAfter = rule(kind).fadeAfter;
    if (fadeAfter > 0.0f) {
        co_await waitSeconds(fadeAfter);
        if (screen_) screen_->FadePowerUp(kind);
        co_await waitSeconds(seconds - fadeAfter);
    } else {
        co_await waitSeconds(seconds);
    }
    switchOff(kind);
}

GameObject* PowerUps::display(PowerUp kind) const {
    switch (kind) {
        case PowerUp::Magnet:
            return magnetInfo;
        case PowerUp::Shield:
            return shieldInfo;
        default:
            return nullptr;
    }
}

void PowerUps::switchOn(PowerUp kind) {
    BallShared& run = classWide.ball;
    // A display already shown starts again from the beginning.
    if (GameObject* shown = display(kind)) {
        if (shown->activeSelf()) shown->setActive(false);
        shown->setActive(true);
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
            if (electricitySound) electricitySound->play();
            break;
        case PowerUp::Shield:
            run.shield = true;
            break;
        case PowerUp::Gravity:
            run.gravity = true;
            break;
    }
}

void PowerUps::switchOff(PowerUp kind) {
    BallShared& run = classWide.ball;
    if (GameObject* shown = display(kind)) shown->setActive(false);
    if (screen_) screen_->ShowPowerUp(kind, false);
    switch (kind) {
        case PowerUp::Aim:
            run.aimingActive = false;
            if (aimer && aimer->activeSelf()) aimer->setActive(false);
            break;
        case PowerUp::Double:
            run.doubleCoins = 1;
            break;
        case PowerUp::Magnet:
            run.magnet = false;
            if (electricitySound) electricitySound->stop();
            break;
        case PowerUp::Shield:
            run.shield = false;
            break;
        case PowerUp::Gravity:
            run.gravity = false;
            break;
    }
}

}  // namespace lv
