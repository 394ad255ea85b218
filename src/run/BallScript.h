// The player's ball and the keeper of the run: the shared run state, the start of a run, the supervision of the
// ball on every frame, stopping and ending the run, the ball's contacts and the power-ups it carries.
#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

namespace lv {

class Animator;
class AudioSource;
class Body;
class CircleShape;
class GameObject;
class Light2D;
class Shape;
class SpringJoint;
class SpriteRenderer;
class Trail;
struct Collision;

class BallScript : public ComponentOf<BallScript> {
public:
    // Class-wide: the run state every part of the game reads. It survives scene reloads; the start step resets
    // what must not.
    static inline int score = 0;          // the run's score: also the gems the run has earned
    static inline int currentScore = 0;   // the gem balance
    static inline int overallScore = 0;   // every gem ever earned; spending never lowers it
    static inline int previousScore = 0;  // the balance just before the last stop added the run's gems
    static inline int badScore = 0;       // runs in a row, since the program started, that ended at 5 or less
    static inline int doubleCoins = 1;    // gem multiplier: 2 while double gems runs
    static inline bool dead = false;
    static inline bool stop = false;
    static inline bool inSlingshot = false;
    static inline bool canEnd = false;
    static inline bool started = false;
    static inline bool changeBall = false;
    static inline bool canAim = false;
    static inline bool aimingActive = false;
    static inline bool magnet = false;
    static inline bool shield = false;
    static inline bool gravity = false;
    static inline bool safetyOn = false;
    static inline Vec3 slingshotPos{0.0f, 0.0f, 0.0f};  // the slingshot or net that caught the ball last

    // Rules of the run: short runs, the aimer it grants, the laser's lift and the speed cap of a catch.
    static constexpr int shortRunScore = 5;          // a run ending at this score or less counts as a bad run
    static constexpr int badRunsForAimer = 3;        // more bad runs in a row than this grant the aimer at start
    static constexpr int aimerForEveryoneUpTo = 10;  // a high score up to this grants the aimer at every start
    static constexpr float startAimerSeconds = 45.0f;
    static constexpr float pickUpAimerSeconds = 20.0f;
    static constexpr float laserLift = 300.0f;
    static constexpr float catchSpeedCap = 4.0f;

    // Set in the scene.
    Body* rb = nullptr;
    GameObject* cameraPos = nullptr;  // the camera's object: its y is the camera's height
    GameObject* ContinueButton = nullptr;
    const GameObject* safetyNet = nullptr;  // template
    const GameObject* slingshot = nullptr;  // template of a course slingshot
    Trail* Tr = nullptr;
    // Collection effects, by pick-up: Coin1, Coin2, Coin3, Safe, Double, Aim, Magnet, Shield, Gravity.
    std::array<const GameObject*, 9> itemParticles{};
    GameObject* gameCanvas = nullptr;
    Animator* menuAnimator = nullptr;
    Animator* gameAnimator = nullptr;
    SpriteRenderer* ballImage = nullptr;
    Light2D* BallLight = nullptr;
    std::vector<GameObject*> allPatterns;
    GameObject* shopCanvas = nullptr;
    Animator* shopSlingshot = nullptr;
    GameObject* highscoreParticles = nullptr;
    GameObject* aimer = nullptr;
    GameObject* doubleInfo = nullptr;
    GameObject* magnetInfo = nullptr;
    GameObject* shieldInfo = nullptr;
    Animator* doubleAnimation = nullptr;
    const GameObject* spikeParticles = nullptr;  // template
    Animator* pauseButtonAnimator = nullptr;
    AudioSource* slingshotSound = nullptr;
    AudioSource* gemSound = nullptr;
    AudioSource* laserBurn = nullptr;
    AudioSource* highscoreSound = nullptr;
    AudioSource* itemSound = nullptr;
    AudioSource* spikeSound = nullptr;
    AudioSource* bounceSound = nullptr;
    AudioSource* explosionSound = nullptr;
    AudioSource* woosh = nullptr;
    AudioSource* gameOverSound = nullptr;
    AudioSource* swipeSound = nullptr;
    AudioSource* shieldPop = nullptr;
    AudioSource* electricitySound = nullptr;
    std::vector<AudioSource*> wallSounds;
    float bounceForce = 800.0f;

    // The run as this scene sees it.
    bool hideMenu = false;
    bool hidMenu = false;
    int scoreAnimations = 0;
    int ballColour = 0;
    int patternColour = 0;
    int pattern = 0;
    SpriteRenderer* patternImage = nullptr;
    Light2D* PatternLight = nullptr;
    bool hidShop = false;
    int continuedScore = 0;  // the part of score already added to the balance
    int highScore = 0;       // as stored when the scene loaded
    bool shownHighscore = false;
    int totalGames = 0;
    bool aiming = false;
    float scorePitch = 1.0f;
    float scoreTimer = 0.0f;
    RoutineHandle aimRoutine, doubleRoutine, magnetRoutine, shieldRoutine, gravityRoutine, endWaitRoutine;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Shape& other) override;
    void onCollisionEnter(const Collision& collision) override;
    void remapRefs(const RefMap& m) override {
        m(rb, Tr, ballImage, BallLight, allPatterns, patternImage, PatternLight, highscoreParticles, aimer, doubleInfo,
          magnetInfo, shieldInfo, doubleAnimation, slingshotSound, gemSound, laserBurn, highscoreSound, itemSound, spikeSound,
          bounceSound, explosionSound, woosh, gameOverSound, swipeSound, shieldPop, electricitySound, wallSounds);
    }

    // Applies the stored look: ball colour, pattern and pattern colour.
    void BallChange();
    // Stops the run: adds the gems earned since the last stop, saves, shows the end-of-run panel.
    void StopGame();
    // Ends the stopped run: counts bad runs, asks for an interstitial and reloads the scene.
    void EndGame();
    // True when the primary pointer is over a shown interface widget.
    static bool IsPointerOverUIObject(const Scene& scene) { return scene.ui().isOverWidget(scene.input().pointer().position); }
    void BOOM();
    void Woosh();
    // The two deaths by hazard; each does nothing while the ball is already dead.
    void DieSpike();
    void DieLaser();

    // Power-ups. A start while one runs restarts its full duration; nothing stacks.
    void SetAim(float seconds);
    void SetDouble();
    void SetMagnet();
    void SetShield();
    void SetGravity();
    void SetSafety();

    Routine PlaySound();
    Routine endWait();

private:
    enum class SpeedStep { Capped, Unit, Still };
    void handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step);
    void catchSound();
    void scoreAnimation();
    void effect(const GameObject* particles, const GameObject& at);
    void breakShield();
    void play(AudioSource* sound);
    CircleShape* ballShape() const;

    Routine AimTimer(float seconds);
    Routine DoubleTimer();
    Routine MagnetTimer();
    Routine ShieldTimer();
    Routine GravityTimer();
};

}  // namespace lv
