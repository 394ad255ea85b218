// The player's ball and the keeper of the run: the start of a run, the ball's look, the supervision of the ball on
// every frame, stopping and ending the run. What the ball meets is BallContacts', the timed power-ups PowerUps',
// and what the run shows on the screens is the RunScreen's; the run state itself is the session's (RunState::ball).
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/EventRecorder.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "shared/PowerUp.h"

namespace lv {

class Animator;
class AudioSource;
class Body;
class GameObject;
class Light2D;
class PowerUps;
class RunScreen;
class SpriteRenderer;
class Trail;

class BallScript : public ComponentOf<BallScript> {
public:
    // Rules of the run: short runs, the aimer it grants, the laser's lift and the speed cap of a catch.
    static constexpr int shortRunScore = 5;          // a run ending at this score or less counts as a bad run
    static constexpr int badRunsForAimer = 3;        // more bad runs in a row than this grant the aimer at start
    static constexpr int aimerForEveryoneUpTo = 10;  // a high score up to this grants the aimer at every start
    static constexpr float startAimerSeconds = 45.0f;
    static constexpr float pickUpAimerSeconds = 20.0f;
    static constexpr float laserLift = 300.0f;
    static constexpr float catchSpeedCap = 4.0f;
    // A stored high score up to this is never celebrated.
    static constexpr int uncelebratedHighScore = 2;

    // What the scene sets: the ball's parts, the templates it places, the camera it watches and its sounds.
    struct Wiring {
        Body* rb = nullptr;
        GameObject* cameraPos = nullptr;        // the camera's object: its y is the camera's height
        const GameObject* safetyNet = nullptr;  // template
        const GameObject* slingshot = nullptr;  // template of a course slingshot
        Trail* Tr = nullptr;
        SpriteRenderer* ballImage = nullptr;
        Light2D* BallLight = nullptr;
        std::vector<GameObject*> allPatterns;
        // The shop slingshot's animator; empty once the slingshot is gone (not offered, or hidden already).
        Handle<Animator> shopSlingshot;
        AudioSource* highscoreSound = nullptr;
        AudioSource* explosionSound = nullptr;
        AudioSource* woosh = nullptr;
        AudioSource* gameOverSound = nullptr;
        AudioSource* swipeSound = nullptr;
        AudioSource* shieldPop = nullptr;

        template <class V>
        void visit(V& v) {
            v.need(rb, "rb");
            v.need(cameraPos, "cameraPos");
            v.may(safetyNet, "safetyNet");
            v.may(slingshot, "slingshot");
            v.may(Tr, "Tr");
            v.may(ballImage, "ballImage");
            v.may(BallLight, "BallLight");
            v.may(allPatterns, "allPatterns");
            v.may(shopSlingshot, "shopSlingshot");
            v.may(highscoreSound, "highscoreSound");
            v.may(explosionSound, "explosionSound");
            v.may(woosh, "woosh");
            v.may(gameOverSound, "gameOverSound");
            v.may(swipeSound, "swipeSound");
            v.may(shieldPop, "shieldPop");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;

    // Applies the stored look: ball colour, pattern and pattern colour.
    void BallChange();
    // Stops the run: adds the gems earned since the last stop, saves, shows the end-of-run panel.
    void StopGame();
    // Ends the stopped run: counts bad runs, asks for an interstitial and reloads the scene.
    void EndGame();
    void BOOM();
    void Woosh();
    // The two deaths by hazard; each does nothing while the ball is already dead.
    void DieSpike();
    void DieLaser();
    // Lost as by a fall out of the view: also the end of a ball that gets nowhere for too long.
    void DieFall();
    // How the ball was last lost ("fall", "spike", "laser"); empty before its first death of the scene.
    std::string_view deathCause() const { return deathCause_; }

    // The run as this scene sees it.
    bool hideMenu() const { return hideMenu_; }  // the menu is to go: the run's first touch of the field
    bool hidMenu() const { return hidMenu_; }    // the menu has gone
    bool hidShop() const { return hidShop_; }    // the shop slingshot has caught the ball or been told to go
    // The shop slingshot has caught the ball: it is never told to hide from then on.
    void shopVisited() { hidShop_ = true; }
    int highScore() const { return highScore_; }    // the stored best at the game speed now
    int totalGames() const { return totalGames_; }  // this run's number, counted at its start
    // The stored look as shown: the ball's colour, its pattern and the pattern's colour, each a valid index.
    int ballColour() const { return ballColour_; }
    int pattern() const { return pattern_; }
    int patternColour() const { return patternColour_; }
    SpriteRenderer* patternImage() const { return patternImage_; }
    Light2D* patternLight() const { return PatternLight_; }
    // The aimer this run was granted at its start, not begun yet: its seconds count from the run's first grab,
    // so a player who reads the menu for a while still has all of them.
    bool startAimerOwed() const { return startAimerOwed_; }
    // For a world that starts mid-run: the start's aimer is not granted at the first grab.
    void waiveStartAimer() { startAimerOwed_ = false; }

    // Power-ups. A start while one runs restarts its full duration; nothing stacks. The source says what started
    // it: a pick-up unless the caller says otherwise.
    void SetAim(float seconds, PowerUpSource source = PowerUpSource::Pickup);
    void SetDouble(PowerUpSource source = PowerUpSource::Pickup);
    void SetMagnet(PowerUpSource source = PowerUpSource::Pickup);
    void SetShield(PowerUpSource source = PowerUpSource::Pickup);
    void SetGravity(PowerUpSource source = PowerUpSource::Pickup);
    // Puts a safety net under the ball, in place of one that has not caught it yet.
    void SetSafety(PowerUpSource source = PowerUpSource::Pickup);
    // Any of them by its kind; the aimer runs for `aimSeconds`, which its source decides.
    void SetPowerUp(PowerUp kind, PowerUpSource source, float aimSeconds);
    // A shield used up by a hazard or a fall: it is gone at once, with its pop.
    void BreakShield();

    Routine PlaySound();
    Routine endWait();

    // The screens the run shows itself on, and the ball's power-ups; both found when the run starts.
    RunScreen* screen() const { return screen_; }
    PowerUps* powerUps() const { return powerUps_; }

private:
    void play(AudioSource* sound);

    bool hideMenu_ = false;
    bool hidMenu_ = false;
    int ballColour_ = 0;
    int patternColour_ = 0;
    int pattern_ = 0;
    SpriteRenderer* patternImage_ = nullptr;
    Light2D* PatternLight_ = nullptr;
    bool hidShop_ = false;
    int continuedScore_ = 0;  // the part of score already added to the balance
    int highScore_ = 0;
    bool shownHighscore_ = false;
    bool startAimerOwed_ = false;
    int totalGames_ = 0;
    RoutineHandle endWaitRoutine_;
    std::string_view deathCause_;
    void recordDeath(const char* cause);
    // The best score at the game speed now, the one this run competes with.
    void readHighScore();
    // What the flight recorder samples every half second.
    nlohmann::json sample() const;

    int highScoreSpeed_ = 100;  // the game speed, in percent, whose best highScore_ holds
    SampleSource samples_;
    RunScreen* screen_ = nullptr;
    PowerUps* powerUps_ = nullptr;
};

}  // namespace lv
