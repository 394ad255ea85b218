// The in-game screen's component: the height band of the run, and what the run shows on the screens (the menu
// giving way, the score's animations, the high score, the shop, the end-of-run panel, the double-gems tag).
#pragma once
#include "platform/Component.h"
#include "shared/RunScreen.h"

namespace lv {

class Animator;
class Body;
class GameObject;

class GameUI : public ComponentOf<GameUI>, public RunScreen {
public:
    // The ball's body; when the scene leaves it empty it is found by the tag "Player" at start.
    Body* ball = nullptr;

    // Set in the scene: the screens' widgets.
    GameObject* gameCanvas = nullptr;
    Animator* menuAnimator = nullptr;
    Animator* gameAnimator = nullptr;  // the score label's
    GameObject* highscoreParticles = nullptr;
    GameObject* shopCanvas = nullptr;
    Animator* pauseButtonAnimator = nullptr;
    GameObject* ContinueButton = nullptr;  // the end-of-run panel with the continue offers
    GameObject* doubleInfo = nullptr;
    Animator* doubleAnimation = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void ShowGameScreen() override;
    void ScoreAnimation(int which) override;
    void CelebrateHighscore() override;
    void ShowShop() override;
    void ShowEndPanel() override;
    void ShowPowerUp(PowerUp kind, bool shown) override;
    void FadePowerUp(PowerUp kind) override;
};

}  // namespace lv
