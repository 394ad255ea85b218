// The in-game screen's component: the score, the height band of the run, the end-of-run figures with the gem
// count-up, the pause panel that spends stocked power-ups, the continues, and what the run shows on the screens
// (the menu giving way, the score's animations, the high score, the shop, the end-of-run panel, the double-gems tag).
#pragma once
#include <array>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "shared/PowerUp.h"
#include "shared/RunScreen.h"

namespace lv {

class Animator;
class AudioSource;
class Body;
class Button;
class GameObject;
class Image;
class Label;

class GameUI : public ComponentOf<GameUI>, public RunScreen {
public:
    // Rules of the screen.
    static constexpr float countUpPerSecond = 20.0f;  // gems a second of the end-of-run count-up
    static constexpr float pausedAimerSeconds = 30.0f;
    static constexpr float continueAimerSeconds = 45.0f;
    static constexpr int maxContinues = 2;
    static constexpr Colour32 red{231, 36, 36, 255};
    static constexpr Colour32 blue{1, 249, 250, 255};  // the score label's own colour
    static constexpr Colour32 grey{90, 90, 90, 255};   // a choice the panel would refuse
    static constexpr Colour32 white{255, 255, 255, 255};

    // The price of the paid continue, by the number of continues made before it.
    static constexpr std::array<int, maxContinues> prices{50, 100};
    static constexpr const char* notEnoughGems = "Not enough gems";
    static constexpr float notEnoughSeconds = 1.5f;

    // Set in the scene: the screens' widgets and sounds.
    struct Wiring {
        // The ball's body; when the scene leaves it empty it is found by the tag "Player" at start.
        Body* ball = nullptr;
        const GameObject* slingshot = nullptr;  // template of the slingshot a continue restarts on
        GameObject* gameCanvas = nullptr;
        Animator* menuAnimator = nullptr;
        Animator* gameAnimator = nullptr;  // the score label's
        GameObject* highscoreParticles = nullptr;
        GameObject* shopCanvas = nullptr;
        Animator* pauseButtonAnimator = nullptr;
        GameObject* ContinueButton = nullptr;   // the end-of-run panel with the continue offers
        Animator* endPanelAnimation = nullptr;  // the panel's coming in ("Open")
        GameObject* doubleInfo = nullptr;
        Animator* doubleAnimation = nullptr;
        Label* scoreText = nullptr;
        Label* currentScoreText = nullptr;  // the gem balance, counting up at the end of a run
        Label* highScoreText = nullptr;
        Label* priceText = nullptr;
        GameObject* continueHolder = nullptr;  // both continue offers
        // The paid continue's face, in its own colour while the balance covers the price and dimmed while it does
        // not; and the word under the offers that says why a press was refused.
        Image* payFace = nullptr;
        Colour payReady, payShort;
        Label* notEnoughText = nullptr;
        // The end-of-run card: tall with the continue offers, short without them, so no empty half is left.
        Image* endCard = nullptr;
        RectTransform endCardWithOffers, endCardWithout;
        GameObject* pauseUI = nullptr;       // the pause panel
        Animator* pauseAnimation = nullptr;  // the panel's; its "End" clip puts the panel away when it ends
        // By the buttons' places on the panel (the power-up table's place).
        std::array<Label*, kPowerUpCount> stockTexts{};
        std::array<Image*, kPowerUpCount> buttonImages{};  // each button's picture, tinted grey when refused
        std::array<Colour, kPowerUpCount> buttonArt{};     // each picture's own colour, tinted white when usable
        std::array<Animator*, kPowerUpCount> sparkles{};   // each button's sparkle, played when its choice is taken
        Button* pauseButton = nullptr;
        AudioSource* continueSound = nullptr;
        AudioSource* invalidSound = nullptr;
        AudioSource* swipeSound = nullptr;
        AudioSource* buttonSound = nullptr;
        AudioSource* itemSound = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(ball, "ball");
            v.need(slingshot, "slingshot");
            v.may(gameCanvas, "gameCanvas");
            v.may(menuAnimator, "menuAnimator");
            v.may(gameAnimator, "gameAnimator");
            v.may(highscoreParticles, "highscoreParticles");
            v.may(shopCanvas, "shopCanvas");
            v.need(pauseButtonAnimator, "pauseButtonAnimator");
            v.need(ContinueButton, "ContinueButton");
            v.may(endPanelAnimation, "endPanelAnimation");
            v.may(doubleInfo, "doubleInfo");
            v.may(doubleAnimation, "doubleAnimation");
            v.need(scoreText, "scoreText");
            v.need(currentScoreText, "currentScoreText");
            v.need(highScoreText, "highScoreText");
            v.need(priceText, "priceText");
            v.need(continueHolder, "continueHolder");
            v.may(payFace, "payFace");
            v.may(notEnoughText, "notEnoughText");
            v.may(endCard, "endCard");
            v.need(pauseUI, "pauseUI");
            v.need(pauseAnimation, "pauseAnimation");
            v.may(stockTexts, "stockTexts");
            v.may(buttonImages, "buttonImages");
            v.may(sparkles, "sparkles");
            v.need(pauseButton, "pauseButton");
            v.may(continueSound, "continueSound");
            v.may(invalidSound, "invalidSound");
            v.may(swipeSound, "swipeSound");
            v.may(buttonSound, "buttonSound");
            v.may(itemSound, "itemSound");
        }
    };
    Wiring wiring;

    // This run's screen.
    int continues() const { return continueAmount_; }  // continues made in this run
    bool paused() const { return paused_; }
    // Chosen on the pause panel since it opened, to be applied when it closes.
    bool chosen(PowerUp kind) const { return chosen_[static_cast<std::size_t>(powerUp(kind).place)]; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // The pause button: opens the panel, or closes it and applies what was chosen. Nothing once the run stopped.
    void Pause();
    // One of the panel's buttons: takes a unit from the stock, applied when the panel closes.
    void Choose(PowerUp choice);
    // Refreshes the stock counts and greys the buttons whose choice would be refused.
    void UpdatePauseMenu();
    // Whether the panel would refuse the choice now: none in stock, already running, or already chosen.
    bool refuses(PowerUp choice) const;
    // A button picture's colour: its own colour, tinted.
    static Colour tinted(Colour art, Colour32 tint);

    // The pay-with-gems button of the end-of-run panel.
    void MoneyContinue();
    // Performed on the screen's tick when the continue video has paid out.
    void VideoContinue();

    Routine NotEnough();
    Routine PlaySound();

    void ShowGameScreen() override;
    void ScoreAnimation(int which) override;
    void CelebrateHighscore() override;
    void ShowShop() override;
    void ShowEndPanel() override;
    void ShowPowerUp(PowerUp kind, bool shown) override;
    void FadePowerUp(PowerUp kind) override;
    void ReturnPendingChoices() override;
    void ReturnFromShop() override;

private:
    // A continue: a fresh slingshot where the run stopped, the ball dropped into it, the way cleared.
    void restart();
    void recordContinue(const char* way, int price);
    void spawnPlainSlingshot(Vec2 at);
    void applyChosen();
    void setPauseButtonLive(bool live);
    void setWorldPaused(bool still);
    void play(AudioSource* sound);

    RoutineHandle notEnough_;
    bool wired_ = false;
    Body* ball_ = nullptr;  // the wired ball, or the one found by its tag
    int continueAmount_ = 0;
    int highScore_ = 0;           // as stored when the run last stopped
    float previousScore_ = 0.0f;  // the gem figure shown during the count-up
    bool paused_ = false;
    // By panel place: chosen since the panel opened, applied when it closes.
    std::array<bool, kPowerUpCount> chosen_{};
    // Units of the chosen power-ups handed back to the stock at the last stop and not yet taken again.
    std::array<bool, kPowerUpCount> returned_{};
};

}  // namespace lv
