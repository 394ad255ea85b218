// What the run shows on the screens, asked by the ball without knowing the screens' components.
#pragma once
#include "shared/PowerUp.h"

namespace lv {

class RunScreen {
public:
    // The first touch after the run has started: the menu slides away and the in-game screen shows.
    virtual void ShowGameScreen() = 0;
    // A score: one of the score label's three animations (0 grow, 1 shake, 2 spin).
    virtual void ScoreAnimation(int which) = 0;
    // The run has beaten the stored high score.
    virtual void CelebrateHighscore() = 0;
    // The shop slingshot has caught the ball: the pause button goes and the shop opens.
    virtual void ShowShop() = 0;
    // The shop is left: the pause button comes back and takes presses again.
    virtual void ReturnFromShop() = 0;
    // The run has stopped: the end-of-run panel with its continue offers.
    virtual void ShowEndPanel() = 0;
    // A power-up's display on the screen, if it has one: shown anew from the start, or hidden.
    virtual void ShowPowerUp(PowerUp kind, bool shown) = 0;
    // The power-up's last seconds have begun.
    virtual void FadePowerUp(PowerUp kind) = 0;
    // The run is stopping and about to store the stocks: power-ups chosen on the pause panel and not yet applied
    // go back to their stocks first, so a death never costs the player a unit.
    virtual void ReturnPendingChoices() = 0;

protected:
    ~RunScreen() = default;
};

}  // namespace lv
