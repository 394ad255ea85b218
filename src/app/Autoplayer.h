// The autoplayer: a player that acts only through touches, as a finger would, and within a person's limits. It
// reads the scene as a player reads the screen (the ball, the slingshot holding it, what lies above it inside the
// view), waits for the view to settle after a catch, notices a laser's change a reaction time late, chooses a pull
// in its head and makes it with a finger (down, move, up) as steadily as its skill allows.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/InputSource.h"
#include "app/LaserWatch.h"
#include "app/LaunchModel.h"
#include "app/PullPlan.h"
#include "app/SceneList.h"
#include "app/SeenShape.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace lv {

class BallScript;
class Body;
class CameraMover;
class LaserBeamCycle;
class Scene;
class ShopScript;
class SlingshotScript;
class StartingSlingshot;

// What a spending autoplayer reached: the screens it saw, the buttons (by object name) the game has, those it saw
// shown and those it pressed, and how often it used each way of playing ("touch pull", "key press", ...: a pull
// let go or a button pressed, by touch, by the keys or by the pad). The recorder counts the events.
struct AutoplayCoverage {
    std::set<std::string> screens;
    std::set<std::string> buttonsKnown;
    std::set<std::string> buttonsShown;
    std::set<std::string> buttonsPressed;
    std::map<std::string, long> inputs;
};
// Every way of playing the coverage counts.
inline constexpr const char* kAutoplayInputs[] = {"touch pull", "touch press", "key pull", "key press", "pad pull", "pad press"};

// How often a spending player does what a player need not: the share of runs it opens the settings screen between
// runs (from the gear) to change a few choices, and the shares of runs it plays by the keyboard and by a pad (the
// rest by touch).
struct AutoplayHabits {
    float settings = 0.15f;
    float keys = 0.2f;
    float pad = 0.2f;
};

// The course slingshot whose spring holds the ball, if any.
SlingshotScript* holderOf(Scene& scene, const Body* ballBody);
// The same among these slingshots: the scene's, found already.
SlingshotScript* holderOf(const std::vector<SlingshotScript*>& slingshots, const Body* ballBody);

// Plays as a finger would. It moves the finger only in frames in which the physics ticks, where the slingshots
// read it, and places it for the camera as those ticks will have moved it.
class Autoplayer final : public InputSource {
public:
    // Skill 1 pulls exactly as planned; lower skill misses the planned pull by up to kLengthError of its length
    // and kAngleError degrees at skill 0, in proportion below 1. The misses are drawn from `seed`, apart from the
    // game's own random numbers, so a seeded run replays exactly.
    static constexpr float kDefaultSkill = 0.8f;
    static constexpr float kLengthError = 0.08f;
    static constexpr float kAngleError = 5.0f;
    // After a catch a person waits for the view to stop climbing, and at least this long.
    static constexpr float kLeastCatchWait = 0.35f;
    static constexpr float kMostCatchWait = 2.0f;
    static constexpr float kSettledDistance = 0.05f;

    // A spending player also pays for a continue when its balance covers the price on the end panel, and now
    // and then pauses on a catch to use a stocked power-up: always by touching the buttons it sees.
    static constexpr float kPauseChance = 0.2f;   // the share of catches it pauses on
    static constexpr long kPanelLookFrames = 45;  // how long it looks at a panel that has just opened
    // Between runs, on the menu: the share of runs it opens the gems panel and watches its video, and the share it
    // touches one of the menu's other buttons (sound, rate, share, follow, credits, the other games).
    static constexpr float kGemsVideoChance = 0.25f;
    static constexpr float kMenuButtonChance = 0.3f;
    // The share of runs it launches into the shop slingshot when the menu offers one; and after a death, the
    // share of stops it continues by video when the video is there (otherwise by gems, when it can pay).
    static constexpr float kShopChance = 0.35f;
    static constexpr float kVideoContinueChance = 0.5f;
    // Short of gems, the share of stops it touches the continue all the same, and of its touches in the shop that go to
    // a stock it cannot pay for: the game refuses them.
    static constexpr float kShortOfGemsTryChance = 0.1f;
    static constexpr float kShopTapSeconds = 0.35f;  // between two touches in the shop
    // On the settings screen (its habits say how often) it puts each choice it changes back as it was about half
    // the time, and plays on with the others. Playing by the keys or a pad, it presses a button by walking the
    // focus ring to it about kRingChance of the time (otherwise it touches it).
    static constexpr float kSettingPutBackChance = 0.5f;
    static constexpr float kRingChance = 0.7f;
    // The share of pad runs after which the pad is unplugged (it is plugged in again for the next pad run).
    static constexpr float kUnplugChance = 0.3f;
    // A person's key presses come this far apart at skill 1, and up to kKeyGapSpread further at skill 0; a walk of
    // the ring goes the wrong way on up to kRingSlip of its presses at skill 0, and gives up after kMostRingPresses.
    static constexpr float kKeyGapSeconds = 0.12f;
    static constexpr float kKeyGapSpread = 0.15f;
    static constexpr float kRingSlip = 0.15f;
    static constexpr int kMostRingPresses = 30;
    // The keys pull to within this share of a full pull (twice it at skill 0), Shift held for the last kFineZone;
    // a keyed pull that has not settled in kMostKeySeconds is let go where it is.
    static constexpr float kKeyAim = 0.012f;
    static constexpr float kFineZone = 0.08f;
    static constexpr float kMostKeySeconds = 4.0f;
    // A keyed pull is planned to be let go this long after it starts, and held until then once it has settled.
    static constexpr float kKeyLeadSeconds = 1.2f;

    explicit Autoplayer(float skill = kDefaultSkill, std::uint64_t seed = 1, bool spend = false, AutoplayHabits habits = {});

    FrameInput next(Scene& scene, double elapsed) override;

    // The planned pull as this player's hand makes it: off by a person's error, never longer than a full pull.
    Vec2 handPull(Vec2 planned);
    // Nothing above this height is on the screen: the view's top edge as the camera stands now.
    static float viewTop(const Scene& scene);
    const AutoplayCoverage& coverage() const { return coverage_; }

private:
    enum class Phase { Idle, Dragging, Settling, Released, Ending, Pausing, Shopping, Keying, Sticking };
    // How this run is played: by touch, by the keyboard, by a pad.
    enum class Hands { Touch, Keys, Pad };
    enum class PauseStep { Opening, Choosing, Resuming };
    enum class Holder { None, Start, Course };

    // What the player sees of the ball this frame.
    struct Moment {
        BallScript& ball;
        Body& body;
        int ticks;  // physics ticks the coming frame runs
        StartingSlingshot* start = nullptr;
        SlingshotScript* course = nullptr;  // the course slingshot holding the ball
        const CameraMover* mover = nullptr;
    };

    void reset();
    void act(Scene& scene);
    // In a run: look at the ball in its slingshot and, once a pull is chosen, put the finger on it.
    void aim(Scene& scene, const Moment& now);
    // The launch in the head for the slingshot that holds the ball, if a finger may take it now.
    std::optional<LaunchModel> holdingModel(Scene& scene, const Moment& now);
    // On the menu: the rating offer covers the ball.
    void putAwayRatePanel(Scene& scene);
    // A button shown on the screen, as the widget map gives it.
    struct SeenButton {
        std::string name;
        std::string text;
        Vec2 centre;  // screen pixels
        Vec2 at;      // its centre as fractions of the screen
        Vec2 size;    // fractions of the screen
        bool interactive = false;
        bool focused = false;  // the focus ring stands on it
    };
    struct SeenScreen {
        std::vector<SeenButton> buttons;
        std::vector<std::pair<std::string, Vec2>> labels;  // name and centre (fractions) of every shown label
        const SeenButton* button(const std::string& name) const;
        const SeenButton* focused() const;
    };
    // Reads the widget map as a player reads the screen, and notes what it shows for the coverage.
    SeenScreen lookAtScreen(const Scene& scene, const char* screenName);
    // A press of a button as this run's hands make it: a touch, or a walk of the focus ring to it by the keys or
    // the pad and a press there.
    // A button that also answers a key of its own: a panel's back (Escape, B) or the pause button (Escape, Start).
    enum class Shortcut { None, Back, Pause };
    void tapButton(const SeenButton& b, const char* screenName, Shortcut shortcut = Shortcut::None);
    // One step of a walk of the focus ring: true while the walk goes on.
    bool walkRing(Scene& scene);
    void keyTap(Key key, bool shifted = false);
    void padTap(PadButton button);
    // The menu's settings errand: the gear, the choices' tiles and back.
    std::vector<std::string> settingsErrand();
    // The keys' and the pad's pull of the ball towards the chosen pull, watched on the screen.
    void keyPull(Scene& scene, const Moment& now);
    void stickPull(const Moment& now);
    void holdKeys(std::uint32_t wanted);
    // The run's hands, chosen once at its start; the pad plugged in for a pad run.
    void chooseHands();
    float frameSeconds(const Scene& scene) const;
    // Between runs, a spending player now and then opens a menu panel or watches the gems video: true while it
    // is busy with the menu.
    bool menuWhims(Scene& scene);
    // In the shop: stocks it can afford, then a look, then a look it owns, then back to play.
    void shopStep(Scene& scene);
    bool shopOpen(const Scene& scene);
    void drag(Scene& scene, const Moment& now);
    // Where the finger goes for the chosen pull (world units).
    Vec2 fingerGoal(Scene& scene) const;
    void settle(Scene& scene, const Moment& now);
    void watchRelease(const Moment& now);
    // A person looks at the next pull once the view has stopped climbing after the catch.
    bool viewSettled(Scene& scene);
    void press(Vec2 px);
    void moveTo(Vec2 px);
    void endRun(Scene& scene, int ticks);
    // While a full-screen ad covers the game the finger is the ad's: it closes the ad by its close button.
    bool closeAd(Scene& scene, double elapsed);
    // A touch on a button: down now, up on the next frame.
    void tap(Vec2 px);
    // The spending player on the end panel: true if it touched the paid continue.
    bool payContinue(Scene& scene);
    // On a catch, now and then: open the pause panel.
    bool startPause(Scene& scene);
    void pauseStep(Scene& scene);

    static constexpr int kDragFrames = 4;
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr float kBombWaitSeconds = 2.4f;
    static constexpr long kStartWaitFrames = 20;
    static constexpr double kAdLookSeconds = 1.0;  // an interstitial is looked at this long before it is closed

    // What the player keeps its eye on, found again only when objects come or go.
    SceneList<BallScript> balls_;
    SceneList<SlingshotScript> slingshots_;
    SceneList<CameraMover> movers_;
    SceneList<LaserBeamCycle> cycles_;
    SceneList<ShopScript> shops_;
    float skill_;
    std::mt19937_64 hand_;
    std::uint64_t caughtBy_ = 0;  // the course slingshot that caught the ball last
    double caughtAt_ = 0.0;
    InputRecorder finger_;
    LaserWatch lasers_;
    std::uint64_t loadSeen_ = 0;
    Phase phase_ = Phase::Idle;
    Holder holder_ = Holder::None;
    std::uint64_t holderId_ = 0;
    std::uint64_t waitingFor_ = ~0ull;
    long waitedSince_ = 0;
    long nextLook_ = 0;
    // The last look that found a pull: while the ball waits and nothing it sees has moved, looking again
    // would find the same pull, so it is kept.
    struct Look {
        LaunchModel model;
        std::vector<SeenShape> things;
        float lead = 0.0f;
        Vec2 camAtRelease;
        Vec2 screen;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> lastLook_;
    PullPlan lastPlan_;
    long frame_ = 0;
    long released_ = 0;
    int step_ = 0;
    int settle_ = 0;
    Vec2 anchor_;
    Vec2 pull_;
    Vec2 pressAt_;
    Vec2 fingerAt_;  // where the finger is, on the screen
    double adSeenAt_ = -1.0;
    bool spend_ = false;
    std::mt19937_64 whims_;  // when a spending player pauses and what it takes, apart from its hand
    bool lifting_ = false;   // a tap's finger goes up on the next frame
    long stoppedAt_ = -1;    // the frame the run was seen stopped; -1: not stopped
    long payTappedAt_ = -1;
    std::uint64_t pauseThoughtOf_ = 0;  // the slingshot a pause was last considered on
    PauseStep pauseStep_ = PauseStep::Opening;
    long pauseStepAt_ = 0;
    // The menu's errands of this run, chosen once at the start slingshot: taps to make, one a look apart.
    bool menuThought_ = false;
    std::vector<std::string> menuTaps_;  // button names; "*Back" closes whatever panel is open
    long menuNextAt_ = 0;
    long adShownAt_ = -1;       // the last frame a full-screen ad covered the game
    bool wantShop_ = false;     // this run it aims at the shop slingshot
    bool menuPutAway_ = false;  // after the shop, the touch that puts the menu away
    long noPlanSince_ = 0;      // the last frame a look found a pull (or the menu was touched away)
    long shopStepAt_ = 0;
    int shopStocksWanted_ = 0;
    int shopStep_ = 0;
    bool stopThought_ = false;  // the continue offer of this stop has been weighed
    bool videoContinue_ = false;
    AutoplayCoverage coverage_;
    std::uint64_t knownLoad_ = ~0ull;  // the scene load whose buttons were listed
    // The keys and the pad (a spending player's, drawn apart from its other whims so its touch runs stay as they were).
    std::mt19937_64 habits_;
    AutoplayHabits shares_;
    Hands hands_ = Hands::Touch;
    bool handsChosen_ = false;
    bool padPlugged_ = false;
    std::vector<ControlEvent> controls_;  // this frame's key and pad events
    std::vector<ControlEvent> upsNext_;   // the keys and buttons that go up on the next frame
    std::uint32_t keysHeld_ = 0;          // the arrow keys and Shift held for a pull, as bits of Key
    struct RingWalk {
        std::string target;
        const char* screen = "";
        int presses = 0;
        long nextAt = 0;
        std::string lastFocus;
        bool crossNext = false;  // the last d-pad press did not move the ring: try the other way
    };
    std::optional<RingWalk> walk_;
    long walkFrames_ = 0;  // frames spent walking the ring (the other clocks stand while the hand walks it)
    long steerSince_ = 0;
    Vec2 stickPull_;    // the pull the stick is pushed for
    long goOnAt_ = -1;  // the frame a key or the pad went on from an ended run
};

}  // namespace lv
