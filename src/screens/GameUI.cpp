// The in-game screen: the height band of the run, and the widgets the run shows itself on.
#include "screens/GameUI.h"

#include <string_view>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/ClassWide.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {

void GameUI::awake() {
    // A new scene is a new run: the band starts over.
    classWide.gameUI.height = 1;
}

void GameUI::start() {
    if (!ball)
        if (GameObject* player = scene().findWithTag(tags::Player)) ball = player->body();
}

void GameUI::update() {
    // One band per tick at most: a ball that passes two thresholds at once takes two ticks to catch up.
    int& height = classWide.gameUI.height;
    if (ball && ball->object().position().y > GameUIShared::bandHeight * static_cast<float>(height)) ++height;
}

void GameUI::ShowGameScreen() {
    if (gameCanvas) gameCanvas->setActive(true);
    if (menuAnimator) menuAnimator->setTrigger(triggers::Hide);
    // The menu whooshes away as it slides off.
    if (BallScript* ball = scene().find<BallScript>()) ball->Woosh();
}

void GameUI::ScoreAnimation(int which) {
    constexpr std::string_view names[] = {triggers::Grow, triggers::Shake, triggers::Spin};
    if (gameAnimator && which >= 0 && which < 3) gameAnimator->setTrigger(names[which]);
}

void GameUI::CelebrateHighscore() {
    if (gameAnimator) gameAnimator->setTrigger(triggers::Highscore);
    if (highscoreParticles) highscoreParticles->setActive(true);
}

void GameUI::ShowShop() {
    if (pauseButtonAnimator) pauseButtonAnimator->setTrigger(triggers::End);
    if (shopCanvas) shopCanvas->setActive(true);
}

void GameUI::ShowEndPanel() {
    if (ContinueButton) ContinueButton->setActive(true);
}

void GameUI::ShowPowerUp(PowerUp kind, bool shown) {
    if (kind != PowerUp::Double || !doubleInfo) return;
    // Shown anew: a tag already up starts again from the beginning.
    if (doubleInfo->activeSelf()) doubleInfo->setActive(false);
    if (shown) doubleInfo->setActive(true);
}

void GameUI::FadePowerUp(PowerUp kind) {
    if (kind == PowerUp::Double && doubleAnimation) doubleAnimation->setTrigger(triggers::Fade);
}

}  // namespace lv
