// The game's shared state: what the components share and what outlives a scene reload besides the preference
// store. The game session owns it (through the engine's services); a scene reload leaves it as it is.
//
// Every group has one writer. Anyone reads a group through its const view; the mutable view takes the owner's
// key, which only the owner can make. Where more than one part of the game changes a value, the change is an
// operation with a name (the wallet, the stocks, the ball's hold, the requests).
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/AdNetwork.h"
#include "platform/GameState.h"
#include "platform/Math.h"
#include "shared/DailyCourse.h"
#include "shared/GemWallet.h"
#include "shared/PowerUp.h"
#include "shared/Request.h"

namespace lv {

class Scene;
struct Services;
class PrefStore;

// The keys to the groups' mutable views. A key is made only by its owner (and by KeysForTools, which
// the game's own code never names).
#define LV_OWNER_KEY(Key, ...)      \
    class Key {                     \
        __VA_ARGS__                 \
        friend struct KeysForTools; \
        friend class RunState;      \
        Key() {}                    \
    }
LV_OWNER_KEY(BallKey, friend class BallScript; friend class BallContacts;);
LV_OWNER_KEY(PowerUpsKey, friend class PowerUps;);
LV_OWNER_KEY(SlingshotKey, friend class SlingshotScript;);
LV_OWNER_KEY(StartingSlingshotKey, friend class StartingSlingshot;);
LV_OWNER_KEY(CameraKey, friend class CameraMover;);
LV_OWNER_KEY(GameUIKey, friend class GameUI;);
LV_OWNER_KEY(AdsKey, friend class GoogleAds;);
LV_OWNER_KEY(AdStartKey, friend class AdInitialiser;);
LV_OWNER_KEY(WallCheckerKey, friend class WallChecker;);
#undef LV_OWNER_KEY

// Owned by the ball (BallScript and its contacts): the run as every part of the game reads it.
struct BallShared {
    int score = 0;     // the run's score: also the gems the run has earned
    int badScore = 0;  // runs in a row, since the program started, that ended at 5 or less
    bool dead = false;
    bool stop = false;
    bool canEnd = false;
    bool started = false;
    Vec3 slingshotPos{0.0f, 0.0f, 0.0f};  // the slingshot or net that caught the ball last
};

// Owned by PowerUps: what the running power-ups switch on.
struct PowerUpFlags {
    int doubleCoins = 1;  // gem multiplier: 2 while double gems runs
    bool aimingActive = false;
    bool magnet = false;
    bool shield = false;
    bool gravity = false;
};

// Whether a slingshot holds the ball: the slingshots let go of it, the ball's contacts and the slingshots take it.
class BallHold {
public:
    bool inSlingshot() const { return inSlingshot_; }
    void take() { inSlingshot_ = true; }
    void letGo() { inSlingshot_ = false; }

private:
    bool inSlingshot_ = false;
};

// Whether a safety net is out for the ball: the ball lays one, the net's catch or its expiry ends it.
class SafetyNetState {
public:
    bool on() const { return on_; }
    void lay() { on_ = true; }
    void gone() { on_ = false; }

private:
    bool on_ = false;
};

// Power-up units owned. Read from the store at the ball's start; spending lowers them in memory only: they reach
// the store at the run's stop (or at once when the shop sells one).
class ItemStocks {
public:
    int count(PowerUp kind) const { return counts_[index(kind)]; }
    // One unit fewer; false, and nothing changes, when there is none.
    bool take(PowerUp kind);
    void give(PowerUp kind) { ++counts_[index(kind)]; }
    void load(PrefStore& store);
    void save(PrefStore& store) const;
    void saveOne(PrefStore& store, PowerUp kind) const;

private:
    std::array<int, kPowerUpCount> counts_{};
};

// Owned by SlingshotScript: the one course slingshot that holds the ball.
struct SlingshotShared {
    static constexpr float freq = 3.0f;  // the ball's spring while a course slingshot holds it
    bool started = false;                // a course slingshot has held the ball in this run
    bool shot = false;
    bool canAim = false;  // the player pulls: the aimer may show
};

// Owned by StartingSlingshot, apart from the course slingshots' flags.
struct StartingSlingshotShared {
    bool shot = false;  // the ball has been launched
};

// Owned by CameraMover: the view's size and position, and the target it climbs to (put back at every creation of
// the camera; the ball moves it with aimCamera).
struct CameraShared {
    float cameraHeight = 0.0f;
    float cameraWidth = 0.0f;
    Vec2 cameraPos{0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, -10.0f};

    float bottomEdge() const { return cameraPos.y - cameraHeight / 2.0f; }
    float topEdge() const { return cameraPos.y + cameraHeight / 2.0f; }
};

// Owned by GameUI: the height band of the run.
struct GameUIShared {
    // Each band is this many world units of climb; passing 50 x `height` raises the band by one.
    static constexpr float bandHeight = 50.0f;
    // The highest level index: from the sixth band up the course stays as hard as it gets.
    static constexpr int maxLevel = 5;

    int height = 1;

    // The level index the course and the hazard spawner read their tables with: 0 for the first band, one more
    // for each band after it, never above 5.
    int levelIndex() const { return height <= maxLevel + 1 ? height - 1 : maxLevel; }
};

// Owned by GoogleAds: what of the ads outlives a reload.
struct AdsShared {
    BannerId bannerView;  // the banner on screen: it stays up between runs
    int Begin = 0;        // 1 once ads have been requested in this process
    // The interstitial and its closed handler belong to the process, not to a scene: the player closes it after
    // the reload that followed the run, when the placement that showed it is gone.
    InterstitialId interstitial;
    AdSubscription interstitialClosed;
    bool interstitialReady = false;  // its load has been seen answered (for the flight record)
};

// Owned by AdInitialiser.
struct AdStartShared {
    int Initialise = 0;  // 1 once the ad network has been started in this process
};

// Owned by WallChecker: whether the wall probe overlaps a plain wall.
struct WallCheckerShared {
    bool inWall = false;
};

// The course of the day. The menu asks for a day's course before the reload; the scene's build draws that day's
// course for the run it starts and forgets the request, so the run after it is a course of chance again.
struct DailyShared {
    int requestedDay = 0;  // days from 2001-01-01 UTC; 0: none asked for
    DailyDice course;      // the day this scene's run climbs (0: a course of chance) and the dice it is drawn with

    int day() const { return course.day(); }
    // The scene's build takes the request.
    void beginRun() {
        course.beginRun(requestedDay);
        requestedDay = 0;
    }
    // At a stop of a day's run, inside the stop's batch: the day's best, when the run beat it.
    void keepScore(PrefStore& store, int score) const;
};

// The best climb kept as a replay, as the menu offers it. The session says what it keeps; the menu asks to watch.
struct ReplayShared {
    int bestScore = -1;  // the best replay's score; -1: none kept
    Request watch;       // the menu's "Watch your best climb": the session plays it in place of the game
    std::string notice;  // why it cannot be watched (it no longer plays the same), for the menu to say; empty: none
    Request refused;     // the watch was refused: the menu opens the panel again to say why
    // While this session plays a replay for someone to watch: its speed (1, 2 or 4), and whether it has ended
    // (its last picture stays until a touch). 0: the session plays a live game, or a replay no one watches.
    int watchedAt = 0;
    bool watchEnded = false;
};

// One-shot requests: anyone raises one, the one that acts on it takes it on its next tick.
struct Requests {
    Request changeBall;     // the ball's stored look has changed: the ball applies it
    Request shake;          // the camera shakes
    Request changeScore;    // the run has stopped: the end panel shows its figures
    Request addUp;          // the end panel counts the balance up
    Request videoContinue;  // the continue video has been watched: the run goes on
    Request PlayVideo;      // raised at the end of a run; an interstitial may follow
    Request leaveMenu;      // the shop was left by PLAY: the run goes on, and the menu must not cover its ball
};

class RunState final : public GameState {
public:
    explicit RunState(Services& services) : wallet_(services) {}

    // The state of the session the scene runs in; a bare world (tests, reports) gets a fresh one on first use.
    static RunState& of(Scene& scene);
    static RunState& of(Services& services);

    const BallShared& ball() const { return ball_; }
    BallShared& ball(BallKey) { return ball_; }
    const PowerUpFlags& powerUps() const { return powerUps_; }
    PowerUpFlags& powerUps(PowerUpsKey) { return powerUps_; }
    const BallHold& hold() const { return hold_; }
    BallHold& hold() { return hold_; }
    const SafetyNetState& safetyNet() const { return safetyNet_; }
    SafetyNetState& safetyNet() { return safetyNet_; }
    const GemWallet& wallet() const { return wallet_; }
    GemWallet& wallet() { return wallet_; }
    const ItemStocks& items() const { return items_; }
    ItemStocks& items() { return items_; }
    const SlingshotShared& slingshot() const { return slingshot_; }
    SlingshotShared& slingshot(SlingshotKey) { return slingshot_; }
    const StartingSlingshotShared& startingSlingshot() const { return startingSlingshot_; }
    StartingSlingshotShared& startingSlingshot(StartingSlingshotKey) { return startingSlingshot_; }
    const CameraShared& camera() const { return camera_; }
    CameraShared& camera(CameraKey) { return camera_; }
    const GameUIShared& gameUI() const { return gameUI_; }
    GameUIShared& gameUI(GameUIKey) { return gameUI_; }
    const AdsShared& ads() const { return ads_; }
    AdsShared& ads(AdsKey) { return ads_; }
    const AdStartShared& adStart() const { return adStart_; }
    AdStartShared& adStart(AdStartKey) { return adStart_; }
    const WallCheckerShared& wallChecker() const { return wallChecker_; }
    WallCheckerShared& wallChecker(WallCheckerKey) { return wallChecker_; }
    const Requests& requests() const { return requests_; }
    Requests& requests() { return requests_; }
    const ReplayShared& replays() const { return replays_; }
    ReplayShared& replays() { return replays_; }
    const DailyShared& daily() const { return daily_; }
    DailyShared& daily() { return daily_; }

    // Called at each stop of a run, inside the stop's batch, with the run's score: the session keeps the run's
    // replay in the same step as the store keeps its end.
    std::function<void(int score)> onStop;

    // A new run begins (the ball's start step): what belongs to one run goes back to its start; the balance,
    // the stocks, the bad-run count and what the ads keep stay.
    void beginRun(BallKey);
    // Whether the power-up runs on the ball now (the net: one waits under it).
    bool running(PowerUp kind) const;
    // The camera climbs to this height: a scoring catch, the net's catch, the hazard that killed the ball.
    void aimCamera(float y) { camera_.pos.y = y; }
    // A continue: the stopped run goes on, alive, and may not be ended by a touch until it stops again.
    void continueRun();

private:
    BallShared ball_;
    PowerUpFlags powerUps_;
    BallHold hold_;
    SafetyNetState safetyNet_;
    GemWallet wallet_;
    ItemStocks items_;
    SlingshotShared slingshot_;
    StartingSlingshotShared startingSlingshot_;
    CameraShared camera_;
    GameUIShared gameUI_;
    AdsShared ads_;
    AdStartShared adStart_;
    WallCheckerShared wallChecker_;
    Requests requests_;
    DailyShared daily_;
    ReplayShared replays_;
};

// Shorthands for components: the state of the scene's session.
inline RunState& runState(Scene& scene) {
    return RunState::of(scene);
}

}  // namespace lv
