// The game's class-wide fields: what the components share and what outlives a scene reload besides the
// preference store. They are grouped by the component that owns each group and held in one value, so putting
// every field back to its value at program start is a single assignment that no new field can miss.
#pragma once
#include "platform/AdNetwork.h"
#include "platform/Math.h"
#include "shared/Request.h"

namespace lv {

// Owned by BallScript: the run as every part of the game reads it.
struct BallShared {
    int score = 0;          // the run's score: also the gems the run has earned
    int currentScore = 0;   // the gem balance
    int overallScore = 0;   // every gem ever earned; spending never lowers it
    int previousScore = 0;  // the balance just before the last stop added the run's gems
    int badScore = 0;       // runs in a row, since the program started, that ended at 5 or less
    int doubleCoins = 1;    // gem multiplier: 2 while double gems runs
    bool dead = false;
    bool stop = false;
    bool inSlingshot = false;
    bool canEnd = false;
    bool started = false;
    bool canAim = false;
    bool aimingActive = false;
    bool magnet = false;
    bool shield = false;
    bool gravity = false;
    bool safetyOn = false;
    Vec3 slingshotPos{0.0f, 0.0f, 0.0f};  // the slingshot or net that caught the ball last
    Request changeBall;                   // the ball's stored look has changed: apply it
};

// Owned by ItemManager: power-up units owned. Spending lowers them in memory only; they reach the store at the
// run's stop.
struct ItemStocks {
    int amountOfDoubles = 0;
    int amountOfAimers = 0;
    int amountOfSafetys = 0;
    int amountOfGravitys = 0;
    int amountOfMagnets = 0;
    int amountOfShields = 0;
};

// Owned by SlingshotScript: the one course slingshot that holds the ball.
struct SlingshotShared {
    bool started = false;  // a course slingshot has held the ball in this run
    bool shot = false;
    bool fire = false;
    float freq = 3.0f;
};

// Owned by StartingSlingshot, apart from the course slingshots' flags.
struct StartingSlingshotShared {
    bool shot = false;  // the ball has been launched
    bool fire = false;  // a release happened and the launch is pending
};

// Owned by CameraMover: the view's size and position, the camera's target and the shake request.
struct CameraShared {
    float cameraHeight = 0.0f;
    float cameraWidth = 0.0f;
    Vec2 cameraPos{0.0f, 0.0f};
    Vec3 pos{0.0f, 0.0f, -10.0f};
    Request shake;

    float bottomEdge() const { return cameraPos.y - cameraHeight / 2.0f; }
    float topEdge() const { return cameraPos.y + cameraHeight / 2.0f; }
};

// Owned by GameUI: the height band of the run and the screen's requests.
struct GameUIShared {
    // Each band is this many world units of climb; passing 50 x `height` raises the band by one.
    static constexpr float bandHeight = 50.0f;
    // The highest level index: from the sixth band up the course stays as hard as it gets.
    static constexpr int maxLevel = 5;

    int height = 1;
    Request changeScore;
    Request addUp;
    Request videoContinue;

    // The level index the course and the hazard spawner read their tables with: 0 for the first band, one more
    // for each band after it, never above 5.
    int levelIndex() const { return height <= maxLevel + 1 ? height - 1 : maxLevel; }
};

// Owned by MenuScript: the sound switch, as stored under "muted".
struct MenuShared {
    int mute = 1;  // 1 sound on, -1 muted
};

// Owned by the ad placements (AdInitialiser, GoogleAds, RewardsAd, RewardsAd2): what of the ads outlives a
// reload.
struct AdsShared {
    int Initialise = 0;   // 1 once the ad network has been started in this process
    Request PlayVideo;    // raised at the end of a run; an interstitial may follow
    BannerId bannerView;  // the banner on screen: it stays up between runs
    int Begin = 0;        // 1 once ads have been requested in this process
    // The interstitial and its closed handler belong to the process, not to a scene: the player closes it after
    // the reload that followed the run, when the placement that showed it is gone.
    InterstitialId interstitial;
    AdSubscription interstitialClosed;
    bool interstitialReady = false;  // its load has been seen answered (for the flight record)
};

// Owned by WallChecker: whether the wall probe overlaps a plain wall.
struct WallCheckerShared {
    bool inWall = false;
};

struct ClassWide {
    BallShared ball;
    ItemStocks items;
    SlingshotShared slingshot;
    StartingSlingshotShared startingSlingshot;
    CameraShared camera;
    GameUIShared gameUI;
    MenuShared menu;
    AdsShared ads;
    WallCheckerShared wallChecker;
};

// The one set of class-wide fields of the program.
inline ClassWide classWide;

// Every class-wide field back to its value at program start.
inline void resetClassWide() {
    classWide = ClassWide{};
}

}  // namespace lv
