// The tour of every screen: its visits (a player with gems and stocks, every power-up at once, the keyboard and
// pad, a failing ad network, every choice of the settings made, the course of the day, a store another copy of the
// game holds, the best climb watched, and best climbs that cannot be), each played by touch (or by keys and pad) from
// a prepared data dir in every tour window.
#include "app/Tour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "app/ControlFinger.h"
#include "app/GameSession.h"
#include "app/LayoutCheck.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayWatch.h"
#include "app/UiDump.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "platform/sdl/ViewFit.h"
#include "platform/sdl/Window.h"
#include "shared/DailyCourse.h"
#include "shared/PowerUp.h"
#include "shared/PrefKeys.h"
#include "shared/Tags.h"
#include "slingshots/Pull.h"

namespace lv {

namespace fs = std::filesystem;
using nlohmann::json;

const std::vector<TourWindow>& tourWindows() {
    static const std::vector<TourWindow> windows = {
        {"540x960", "540 x 960", 540, 960},
        {"1080x1920", "1080 x 1920", 1080, 1920},
        {"780x1688", "a tall phone, 390 x 844 at twice the density", 780, 1688},
        {"1080x2520", "the tallest phone the view fills, 9:21 (360 x 840 at three times the density)", 1080, 2520},
        {"1280x720", "a landscape window, 1280 x 720", 1280, 720},
    };
    return windows;
}

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The game's clock in every visit reads noon of 2027-01-02 UTC, so today's course and its panel are the same in
// every tour.
constexpr int kTourDay = 9497;

// One screen of the gallery, as the visits reach it.
struct TourShot {
    std::string id;
    std::string caption;
};

struct Failure {
    std::string what;
};

// Labels shown now whose words have not come through the catalogue: written straight into the label, or an entry
// the catalogue lacks. Numbers and signs need none.
std::vector<std::string> catalogueFaults(const Scene& scene) {
    std::vector<std::string> faults;
    for (const GameObject* o : scene.allObjects()) {
        const Label* label = o->activeInHierarchy() ? o->get<Label>() : nullptr;
        if (!label || !label->enabled() || !hasLetters(label->text)) continue;
        const std::string name = "the label \"" + o->name() + "\"";
        if (label->text != label->said().in(scene.language()))
            faults.push_back(name + " shows \"" + label->text + "\", which was not said through the catalogue");
        else if (const std::string missing = label->said().missingEntry(); !missing.empty())
            faults.push_back(name + " says \"" + missing + "\", which the catalogue lacks");
    }
    return faults;
}

// One visit in one window: a game played by touch, its screens written as they are reached.
class Visit {
public:
    Visit(const fs::path& data, const Settings& settings, std::optional<Language> language, const TourWindow& window,
          const fs::path& out, std::vector<TourShot>& shots, std::vector<std::string>& faults)
        : window_(window),
          out_(out),
          shots_(shots),
          faults_(faults),
          settings_(settings),
          session_(config(data, language, window), settings) {
        layOut();
    }

    // The scene on the screen: the game's, or while a replay is watched, the replay's.
    Scene& scene() { return watch_.session() ? watch_.session()->scene() : session_.scene(); }
    bool watching() const { return watch_.watching(); }
    bool replayEnded() const { return watch_.ended(); }

    // Seconds of the game's own time: a slower game speed takes more frames for as much to happen.
    void wait(float seconds) {
        seconds /= playerSettings(scene()).gameSpeed();
        for (int i = 0, n = static_cast<int>(seconds / kFrameSeconds + 0.5f); i < n; ++i) frame();
    }

    // A tap at a point of the view, in fractions: a press held for two frames, then the lift.
    void tapAt(Vec2 fraction) {
        finger_.down({fraction.x * view_.x, fraction.y * view_.y});
        frame();
        frame();
        finger_.up();
        frame();
    }

    // A tap on the middle of the named button as the widget map shows it; it must take presses now.
    void tap(const std::string& name, int nth = 0) {
        const json map = dumpUi(scene());
        for (const json& w : map["widgets"])
            if (w["name"] == name && w["kind"] == "button" && nth-- == 0) {
                if (!w["interactive"].get<bool>()) throw Failure{"the button \"" + name + "\" does not take presses"};
                const auto& r = w["rect"];
                tapAt({r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f});
                wait(0.1f);
                return;
            }
        throw Failure{"no button \"" + name + "\" on the screen"};
    }

    // A pull of the ball by a finger, `offset` world units from where it rests, held a moment and let go.
    void pull(Vec2 offset) {
        const GameObject* ball = scene().findWithTag(tags::Player);
        const Camera* camera = scene().mainCamera();
        if (!ball || !camera) throw Failure{"no ball to pull"};
        // The finger moves as far as this pull takes with the player's pull sensitivity.
        offset = offset / playerSettings(scene()).pullSensitivity();
        const Vec2 at = camera->worldToScreen(ball->position().xy() + offset);
        const Vec2 from = camera->worldToScreen(ball->position().xy());
        finger_.down(from);
        frame();
        for (int i = 1; i <= 12; ++i) {
            finger_.move(from + (at - from) * (static_cast<float>(i) / 12.0f));
            frame();
        }
        wait(0.2f);
        finger_.up();
        frame();
    }

    // A key or pad button pressed for a frame and let go.
    void press(ControlEvent down, ControlEvent up) {
        controls_ = {down};
        frame();
        controls_ = {up};
        frame();
        wait(0.1f);
    }
    void key(Key k) { press(ControlEvent::keyDown(k), ControlEvent::keyUp(k)); }
    void pad(PadButton b) { press(ControlEvent::padDown(b), ControlEvent::padUp(b)); }

    // Tab until the focus ring stands on the named button.
    void focusOn(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            key(Key::Tab);
            if (const Button* b = scene().ui().focused(); b && b->object().name() == name) return;
        }
        throw Failure{"Tab never brings the focus ring to \"" + name + "\""};
    }

    // A pull of the ball by the pad's left stick, `offset` world units from where it rests, let go by A.
    void padPull(Vec2 offset) {
        const float share = std::min(1.0f, offset.length() / Pull::kBandReach);
        const float pushed = ControlFinger::kStickDeadZone + share * (1.0f - ControlFinger::kStickDeadZone);
        const Vec2 towards = offset.normalized();
        controls_ = {ControlEvent::padStick(Vec2{towards.x, -towards.y} * pushed)};
        frame();
        wait(0.3f);
        press(ControlEvent::padDown(PadButton::A), ControlEvent::padUp(PadButton::A));
        controls_ = {ControlEvent::padStick({})};
        frame();
    }

    // The screen must show a widget of this name (a label's text, when given, as well).
    void expect(const std::string& name, const std::string& text = {}) {
        const json map = dumpUi(scene());
        for (const json& w : map["widgets"])
            if (w["name"] == name && (text.empty() || w["text"] == text)) return;
        throw Failure{"the screen shows no \"" + name + "\"" + (text.empty() ? "" : " saying \"" + text + "\"")};
    }

    bool fullScreenAd() {
        const SimulatedAdNetwork* ads = session_.phone().simulatedAds();
        return ads && ads->fullScreenShowing();
    }

    // The full-screen ad's close button, once it may be closed.
    void closeAd() {
        if (!fullScreenAd()) throw Failure{"no full-screen ad to close"};
        const Rect close = SimulatedAdNetwork::kCloseButton;
        tapAt(close.centre());
        wait(0.2f);
        if (fullScreenAd()) throw Failure{"the ad's close button did not close it"};
    }

    // The screen as it is now: its picture and its widget map, and its place in the gallery.
    void shot(const std::string& id, const std::string& caption) {
        const fs::path picture = out_ / (id + ".png");
        std::string error;
        frame(&picture, &error);
        if (!error.empty()) throw Failure{"cannot write " + picture.string() + ": " + error};
        json map = dumpUi(scene());
        map["window"] = {window_.width, window_.height};
        map["view"] = {viewRect_.x, viewRect_.y, viewRect_.w, viewRect_.h};
        map["screen"] = id;
        map["faults"] = layoutFaults(map);
        for (const std::string& fault : catalogueFaults(scene())) map["faults"].push_back(fault);
        for (const json& fault : map["faults"]) faults_.push_back(window_.id + "/" + id + ": " + fault.get<std::string>());
        std::ofstream file(out_ / (id + ".json"));
        file << map.dump(1) << '\n';
        if (!file) throw Failure{"cannot write " + (out_ / (id + ".json")).string()};
        for (const TourShot& s : shots_)
            if (s.id == id) return;
        shots_.push_back({id, caption});
    }

private:
    static SessionConfig config(const fs::path& data, std::optional<Language> language, const TourWindow& window) {
        SessionConfig c;
        c.dataDir = data;
        c.seed = 7;
        c.clockDay = kTourDay;
        c.language = language;
        c.screenWidth = window.width;
        c.screenHeight = window.height;
        return c;
    }

    void layOut() {
        viewRect_ = session_.layOut(window_.width, window_.height).view;
        view_ = {static_cast<float>(viewRect_.w), static_cast<float>(viewRect_.h)};
    }

    void frame(const fs::path* picture = nullptr, std::string* error = nullptr) {
        layOut();
        FrameInput input = finger_.next();
        input.controls = std::move(controls_);
        controls_.clear();
        const auto draw = [&](Scene& s) {
            if (picture)
                sdl::saveWindowScreenshot(s, s.interpolationAlpha(), window_.width, window_.height, picture->string(), error);
        };
        // While a replay is watched the game waits behind it, as in the window.
        if (Scene* shown = watch_.beginFrame(input, kFrameSeconds)) {
            draw(*shown);
            watch_.endFrame();
            return;
        }
        input = watch_.forTheGame(input);
        session_.phone().takeInput(input, view_);
        session_.beginFrame(input, kFrameSeconds);
        draw(session_.scene());
        session_.endFrame();
        watch_.poll(session_, settings_);
    }

    const TourWindow& window_;
    fs::path out_;
    std::vector<TourShot>& shots_;
    std::vector<std::string>& faults_;
    Settings settings_;
    GameSession session_;
    ReplayWatch watch_;
    InputRecorder finger_;
    std::vector<ControlEvent> controls_;  // the next frame's keys and pad
    Vec2 view_;
    sdl::ViewRect viewRect_;
};

// Pulls that the first view answers the same way every time: up sends the ball down out of the view; down and
// to the right throws it from the starting slingshot into the shop slingshot.
constexpr Vec2 kFall{0.0f, 0.8f};
constexpr Vec2 kIntoShop{0.31f, -0.44f};

// The pull that throws the ball to the nearest slingshot above it, to arrive there at the top of its flight: a
// full pull launches at about 13.86 units/s, under the world's gravity of 9.81.
void climb(Visit& v, const std::function<void(Vec2)>& pull) {
    const GameObject* ball = v.scene().findWithTag(tags::Player);
    if (!ball) throw Failure{"no ball to launch"};
    const Vec2 from = ball->position().xy();
    std::optional<Vec2> target;
    for (const GameObject* o : v.scene().allObjects())
        if (o->tag() == tags::Slingshot && !o->isMarkedForDestroy()) {
            const Vec2 at = o->position().xy();
            if (at.y > from.y + 1.0f && (!target || at.y < target->y)) target = at;
        }
    if (!target) throw Failure{"no slingshot above the ball"};
    constexpr float g = 9.81f, fullPullSpeed = 13.86f;
    const float rise = target->y - from.y + 0.2f;
    const float up = std::sqrt(2.0f * g * rise);
    const Vec2 launch{(target->x - from.x) * g / up, up};
    const float length = std::min(1.0f, launch.length() / fullPullSpeed);
    pull(-launch.normalized() * length);
}

// The ball rests in a slingshot after a catch and the screens have settled: the next touch may pull it.
void settle(Visit& v) {
    v.wait(1.2f);
}

// The first catch of a run starts it, and the touch that launches the ball again sends the menu away.
void climbPastMenu(Visit& v, const std::function<void(Vec2)>& pull) {
    climb(v, pull);
    settle(v);
    climb(v, pull);
    settle(v);
}

void climbPastMenu(Visit& v) {
    climbPastMenu(v, [&v](Vec2 offset) { v.pull(offset); });
}

// A rewarded video closes itself once it has run its length, and pays.
void watchToEnd(Visit& v) {
    v.wait(1.7f);
    if (v.fullScreenAd()) throw Failure{"the video did not end by itself"};
}

void die(Visit& v, const std::function<void(Vec2)>& pull) {
    pull(kFall);
    v.wait(2.5f);
    v.expect("Game Over");
}

void die(Visit& v) {
    die(v, [&v](Vec2 offset) { v.pull(offset); });
}

struct Shot {
    const char* id;
    const char* caption;
};

// A run played from the menu to its end panel, paused and resumed on the way, with a shot of each screen.
void playToTheEnd(Visit& v, Shot run, Shot pause, Shot end) {
    climbPastMenu(v);
    v.shot(run.id, run.caption);
    v.tap("Pause Button");
    v.wait(0.5f);
    v.shot(pause.id, pause.caption);
    v.tap("Resume Button");
    v.wait(0.5f);
    die(v);
    v.wait(1.5f);
    v.shot(end.id, end.caption);
}

// A player with gems to spend, stocks of every power-up, the shop offered, and the fifth game ending next.
void playerVisit(Visit& v) {
    v.wait(1.0f);
    v.shot("menu", "The menu");
    v.tap("Rate Button");
    v.wait(0.5f);
    v.shot("menu-rate", "The menu's rating panel");
    v.tap("Rate Info Back");
    v.tap("Credits Button");
    v.wait(0.5f);
    v.shot("menu-credits", "The credits");
    v.tap("Credits Back");
    v.tap("Share Button");
    v.wait(0.3f);
    v.shot("menu-shared", "Share: the text is copied");
    v.tap("Sound Button");
    v.wait(0.2f);
    v.shot("menu-sound-off", "The sound switched off");
    v.tap("Sound Button");
    v.tap("Settings Button");
    v.wait(0.5f);
    v.shot("settings", "The settings screen");
    v.tap("Setting gameSpeed");
    v.wait(0.2f);
    v.shot("settings-changed", "The settings screen: the game speed at 85%");
    v.tap("Setting gameSpeed");
    v.tap("Setting gameSpeed");
    v.tap("Settings Back");
    v.tap("Gems Button");
    v.wait(0.5f);
    v.shot("menu-gems", "The gems panel, a video loaded");
    v.tap("Watch Gems Video");
    v.wait(0.5f);
    if (!v.fullScreenAd()) throw Failure{"the gems video did not start"};
    v.shot("video-gems", "The gems video playing");
    watchToEnd(v);
    v.wait(3.0f);
    v.shot("menu-gems-rewarded", "The gems panel after the reward");
    v.tap("Gems Panel Back");

    playToTheEnd(v, {"run", "A run"}, {"pause", "The pause panel with stocks"},
                 {"end-first", "The end panel: two continues left"});
    v.tap("Pay Continue");
    v.wait(1.0f);
    v.shot("continue-paid", "After a paid continue");
    settle(v);
    die(v);
    v.wait(1.5f);
    v.shot("end-second", "The end panel: one continue left");
    v.tap("Watch Video");
    v.wait(0.5f);
    if (!v.fullScreenAd()) throw Failure{"the continue video did not start"};
    v.shot("video-continue", "The continue video playing");
    watchToEnd(v);
    v.wait(1.0f);
    v.shot("continue-video", "After the video's continue");
    settle(v);
    die(v);
    v.wait(1.5f);
    v.shot("end-no-continues", "The end panel after two continues");
    v.tapAt({0.5f, 0.93f});
    v.wait(0.5f);
    if (!v.fullScreenAd()) throw Failure{"no interstitial after the fifth game"};
    v.shot("interstitial", "The interstitial after every fifth game");
    v.closeAd();

    v.wait(0.5f);
    v.pull(kIntoShop);
    v.wait(2.0f);
    v.expect("Shop Title");
    v.shot("shop", "The shop: balls, patterns, pattern colours and power-ups");
    v.tap("1");
    v.wait(1.0f);
    v.shot("shop-bought", "The shop: a ball colour bought");
    v.tap("AIMER");
    v.wait(1.0f);
    v.shot("shop-powerup", "The shop: a power-up taken");
    v.tap("Shop Back");
    v.wait(1.5f);
    v.shot("shop-left", "Back from the shop, the ball in the shop slingshot");
    climbPastMenu(v);
    v.shot("after-shop", "A run after a visit to the shop");
}

// Every stocked power-up chosen in the pause panel and running at once.
void powerUpVisit(Visit& v) {
    v.wait(0.5f);
    climbPastMenu(v);
    v.tap("Pause Button");
    v.wait(0.3f);
    for (const char* choice :
         {"Choose Aimer", "Choose Double", "Choose Shield", "Choose Magnet", "Choose Gravity", "Choose Safety"})
        v.tap(choice);
    v.wait(0.5f);
    v.shot("pause-chosen", "The pause panel with every power-up chosen");
    v.tap("Resume Button");
    v.wait(0.8f);
    v.shot("badges", "Every power-up running at once");
}

// An ad network that fills nothing, and a player with too few gems for anything.
void noFillVisit(Visit& v) {
    v.wait(2.0f);
    v.tap("Gems Button");
    v.wait(0.5f);
    v.tap("Watch Gems Video");
    v.wait(0.3f);
    v.shot("menu-gems-no-fill", "The gems panel when no video could be loaded");
    v.tap("Gems Panel Back");
    v.pull(kIntoShop);
    v.wait(2.0f);
    v.expect("Shop Title");
    v.tap("1");
    v.wait(0.3f);
    v.shot("shop-refused-poor", "The shop refusing a ball colour");
    v.tap("Shop Back");
    v.wait(1.5f);
    die(v);
    v.wait(1.5f);
    v.shot("end-no-fill", "The end panel when no video could be loaded");
    v.tap("Pay Continue");
    v.wait(0.4f);
    v.shot("end-no-fill-refused", "The paid continue refused, no video either");
}

// Every choice of the settings screen made (larger text, the colour-blind mode, reduced motion, the slowest
// speed, the most sensitive pull, the volumes down, haptics off, the reminder on): the screens must still be laid
// out cleanly, and a run plays through to its end panel.
void everyChoiceVisit(Visit& v) {
    v.wait(1.0f);
    v.shot("menu-every-choice", "The menu with every choice of the settings made");
    v.tap("Settings Button");
    v.wait(0.5f);
    v.shot("settings-every-choice", "The settings screen with every choice made");
    v.tap("Settings Back");
    playToTheEnd(v, {"run-every-choice", "A run with every choice made"},
                 {"pause-every-choice", "The pause panel with every choice made"},
                 {"end-every-choice", "The end panel with every choice made: the slower game's best"});
}

// The keyboard and a gamepad only: the focus ring on the menu, a panel, the pause panel, the end panel and the
// shop, each screen walked and left by its keys, and the ball pulled by the stick.
void keysVisit(Visit& v) {
    const auto stick = [&v](Vec2 offset) { v.padPull(offset); };
    v.wait(1.0f);
    v.press(ControlEvent::padAdded(), ControlEvent::padStick({}));
    v.key(Key::Tab);
    v.shot("keys-menu", "Keyboard: Tab brings the focus ring out on the menu");
    v.focusOn("Credits Button");
    v.key(Key::Enter);
    v.wait(0.5f);
    v.shot("keys-credits", "Keyboard: Enter opened the credits, the ring on their way back");
    v.key(Key::Escape);
    v.wait(0.5f);
    v.focusOn("Settings Button");
    v.key(Key::Enter);
    v.wait(0.5f);
    v.key(Key::Tab);
    v.shot("keys-settings", "Keyboard: the settings screen walked with Tab");
    v.key(Key::Escape);
    v.wait(0.5f);
    v.expect("Rate Button");

    climbPastMenu(v, stick);
    v.key(Key::Escape);
    v.wait(0.5f);
    v.pad(PadButton::DpadRight);
    v.shot("keys-pause", "Escape paused the run; the d-pad walks the panel");
    v.pad(PadButton::Start);
    v.wait(0.5f);

    die(v, stick);
    v.wait(1.5f);
    v.pad(PadButton::DpadDown);
    v.shot("keys-end", "Gamepad: the end panel's continue offers walked by the d-pad");
    v.pad(PadButton::B);
    v.wait(1.0f);

    v.padPull(kIntoShop);
    v.wait(2.0f);
    v.expect("Shop Title");
    v.pad(PadButton::DpadDown);
    v.pad(PadButton::DpadDown);
    v.shot("keys-shop", "Gamepad: the shop walked by the d-pad");
    v.pad(PadButton::B);
    v.wait(1.5f);
    v.shot("keys-shop-left", "B left the shop by PLAY");
    v.key(Key::Escape);
    v.wait(0.5f);
    v.expect("Resume Button");
}

// The course of the day: its panel with today's best and the bests of the last 30 days, the day's score shared, and a
// run on today's course.
void dailyVisit(Visit& v) {
    v.wait(1.0f);
    v.tap("Todays Course Button");
    v.wait(0.5f);
    v.shot("daily", "Today's course: today's best and the last 30 days");
    v.tap("Todays Course Share");
    v.wait(0.3f);
    v.shot("daily-shared", "Today's course: the day's score shared");
    v.tap("Todays Course Play");
    v.wait(1.0f);
    v.expect("Todays Course Button Label", Text("On today's course").in(v.scene().language()));
    v.shot("menu-daily", "The menu on today's course");
    climbPastMenu(v);
    v.shot("run-daily", "A run on today's course");
}

// Another copy of the game holds the data dir: nothing this one does is saved, and the menu says so. It is the
// 31st game, so the rating prompt shows by itself.
void unsavedVisit(Visit& v) {
    v.wait(1.0f);
    v.shot("rate-prompt", "The rating prompt after 25 games");
    v.tap("Rate Info Quick Back");
    v.wait(0.3f);
    v.shot("menu-not-saved", "The menu saying progress is not being saved");
}

// A short run, and then its replay watched from the menu at twice its speed: the panel, the replay playing with
// its caption, its last picture, and the menu again after the touch that leaves it.
void replayVisit(Visit& v) {
    v.wait(1.0f);
    climbPastMenu(v);
    die(v);
    v.wait(1.5f);
    v.tapAt({0.5f, 0.93f});
    v.wait(1.5f);
    v.shot("menu-best-climb", "The menu offering the best climb");
    v.tap("Watch Best Button");
    v.wait(0.5f);
    v.shot("best-climb", "Your best climb: the speeds to watch it at");
    v.tap("Watch At 2");
    if (!v.watching()) throw Failure{"the best climb did not start playing"};
    v.wait(2.0f);
    v.expect("Replay Caption Title");
    v.shot("replay-playing", "The best climb playing at 2x, and how to stop it");
    for (int i = 0; i < 120 && !v.replayEnded(); ++i) v.wait(0.5f);
    v.wait(1.0f);
    if (!v.watching() || !v.replayEnded()) throw Failure{"the replay did not end, or its last picture did not stay"};
    v.shot("replay-ended", "The replay's last picture, until a touch");
    v.tapAt({0.5f, 0.4f});
    v.wait(0.5f);
    if (v.watching()) throw Failure{"a touch did not leave the replay"};
    v.expect("Watch Best Button");
}

// A best climb kept that this build does not play the same: the watch is refused and the panel says why.
void refusedVisit(Visit& v, const char* id, const char* caption) {
    v.wait(1.0f);
    v.tap("Watch Best Button");
    v.wait(0.5f);
    v.tap("Watch At 1");
    v.wait(0.5f);
    if (v.watching()) throw Failure{"a replay that no longer plays the same was shown"};
    v.expect("Best Climb Notice");
    v.shot(id, caption);
    v.tap("Best Climb Panel Back");
}

struct VisitPlan {
    const char* name;
    std::vector<std::pair<std::string_view, int>> prefs;
    AdFault ads;
    bool heldByAnother;
    std::function<void(Visit&)> play;
    // A best climb to keep in the data dir that does not play the same: recorded by another version, on another
    // platform, or by this build under rules since changed.
    enum class Best { None, OtherVersion, OtherPlatform, ThisBuild } best = Best::None;
};

std::vector<VisitPlan> visitPlans() {
    using namespace keys;
    std::vector<std::pair<std::string_view, int>> stocked;
    for (const PowerUpDef& p : kPowerUps) stocked.emplace_back(p.stockKey, 2);
    std::vector<std::pair<std::string_view, int>> player = {
        {overallScore, 400}, {currentScore, 100}, {highScore, 40}, {totalGames, 4}, {rated, 1}};
    player.insert(player.end(), stocked.begin(), stocked.end());
    return {
        {"player", player, AdFault::Normal, false, playerVisit},
        {"power-ups", player, AdFault::Normal, false, powerUpVisit},
        {"keys", player, AdFault::Normal, false, keysVisit},
        {"no fill",
         {{overallScore, 100}, {currentScore, 5}, {highScore, 40}, {totalGames, 2}},
         AdFault::Fail,
         false,
         noFillVisit},
        {"every choice",
         [&] {
             static const std::string slowBest = keys::highScoreAt(70);
             std::vector<std::pair<std::string_view, int>> chosen = player;
             chosen.insert(chosen.end(), {{keys::largerText, 1},
                                          {keys::colourBlindHazards, 1},
                                          {keys::reducedMotion, 1},
                                          {keys::gameSpeed, 70},
                                          {keys::pullSensitivity, 200},
                                          {keys::effectsVolume, 50},
                                          {keys::loopsVolume, -1},
                                          {keys::haptics, -1},
                                          {keys::returnReminder, 1},
                                          {slowBest, 12}});
             return chosen;
         }(),
         AdFault::Normal, false, everyChoiceVisit},
        {"daily",
         [&] {
             // Bests on 12 of the last 30 days, today's among them.
             static const std::vector<std::string> days = [] {
                 std::vector<std::string> out;
                 for (int ago : {0, 1, 2, 5, 6, 9, 13, 14, 17, 21, 26, 29}) out.push_back(daily::bestKey(kTourDay - ago));
                 return out;
             }();
             std::vector<std::pair<std::string_view, int>> climbed = player;
             for (std::size_t i = 0; i < days.size(); ++i) climbed.emplace_back(days[i], 8 + static_cast<int>(i * 37 % 41));
             return climbed;
         }(),
         AdFault::Normal, false, dailyVisit},
        {"not saved",
         {{overallScore, 100}, {currentScore, 30}, {highScore, 40}, {totalGames, 30}},
         AdFault::Normal,
         true,
         unsavedVisit},
        {"replay", {{overallScore, 100}, {highScore, 40}, {totalGames, 1}, {rated, 1}}, AdFault::Normal, false, replayVisit},
        {"replay of another platform",
         {{overallScore, 100}, {highScore, 40}, {totalGames, 3}, {rated, 1}},
         AdFault::Normal,
         false,
         [](Visit& v) {
             refusedVisit(v, "best-climb-other-platform", "Your best climb, recorded on another platform: it is not shown");
         },
         VisitPlan::Best::OtherPlatform},
        {"replay of another version",
         {{overallScore, 100}, {highScore, 40}, {totalGames, 3}, {rated, 1}},
         AdFault::Normal,
         false,
         [](Visit& v) {
             refusedVisit(v, "best-climb-other-version", "Your best climb, recorded by another version: it is not shown");
         },
         VisitPlan::Best::OtherVersion},
        {"replay of other rules",
         {{overallScore, 100}, {highScore, 40}, {totalGames, 3}, {rated, 1}},
         AdFault::Normal,
         false,
         [](Visit& v) {
             refusedVisit(v, "best-climb-other-rules", "Your best climb, played under rules since changed: it is not shown");
         },
         VisitPlan::Best::ThisBuild},
    };
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

bool writeGallery(const fs::path& dir, const std::vector<TourShot>& shots, const std::vector<std::string>& faults) {
    std::ofstream page(dir / "index.html");
    page << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Lumivax: every screen</title>\n"
            "<style>body{background:#0b0a14;color:#dde;font:15px sans-serif;margin:24px}"
            "h2{font-size:17px;margin:28px 0 8px;color:#7ff}"
            ".row{display:flex;gap:16px;align-items:flex-start;flex-wrap:wrap}"
            "figure{margin:0;max-width:420px}figcaption{font-size:12px;color:#99a;margin-top:4px}.fault{color:#f68}"
            "img{height:420px;border:1px solid #334;display:block}</style></head><body>\n"
            "<h1>Lumivax: every screen</h1>\n<p>Each screen in every window the tour plays in; a picture links to its "
            "widget map; what the layout check finds is written under it in red.</p>\n";
    for (const TourShot& shot : shots) {
        page << "<h2 id=\"" << escaped(shot.id) << "\">" << escaped(shot.caption) << "</h2>\n<div class=\"row\">\n";
        for (const TourWindow& w : tourWindows()) {
            const std::string base = w.id + "/" + shot.id;
            page << "<figure><a href=\"" << escaped(base) << ".json\"><img src=\"" << escaped(base) << ".png\" alt=\""
                 << escaped(shot.caption) << "\"></a><figcaption>" << escaped(w.caption);
            for (const std::string& fault : faults)
                if (fault.starts_with(base + ": "))
                    page << "<br><span class=\"fault\">" << escaped(fault.substr(base.size() + 2)) << "</span>";
            page << "</figcaption></figure>\n";
        }
        page << "</div>\n";
    }
    page << "</body></html>\n";
    return static_cast<bool>(page);
}

// A prepared data dir: the store written with the visit's values, closed again before the game opens it, and the
// best climb the visit keeps: a run of a second that ended with a score it never reaches here.
void prepare(const fs::path& data, const VisitPlan& plan, const TourWindow& window) {
    fs::remove_all(data);
    auto store = PrefStore::open(data);
    for (const auto& [key, value] : plan.prefs) store->setInt(key, value);
    if (plan.best == VisitPlan::Best::None) return;
    Replay best;
    const std::string older = replayVersion() == "0.0.0" ? "0.0.1" : "0.0.0";
    best.gameVersion = plan.best == VisitPlan::Best::OtherVersion ? older : replayVersion();
    const std::string other = replayPlatform() == "web-wasm32" ? "desktop-x86_64" : "web-wasm32";
    best.platform = plan.best == VisitPlan::Best::OtherPlatform ? other : replayPlatform();
    best.game = 2;
    best.score = 40;
    best.stops = 1;
    best.screen = {static_cast<float>(window.width), static_cast<float>(window.height)};
    best.store = store->values();
    for (int i = 0; i < 60; ++i) best.frames.push_back({kFrameSeconds, best.screen, {}});
    std::string error;
    fs::create_directories(data / ReplayRecorder::kDirName);
    if (!writeReplayFile(data / ReplayRecorder::kDirName / ReplayRecorder::kBestFile, best, error))
        throw Failure{"cannot keep the visit's best climb: " + error};
}

}  // namespace

int runTour(const fs::path& dir, const Settings& base, std::optional<Language> language) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "lumivax: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::string scratchName = (fs::temp_directory_path() / "lumivax-tour-XXXXXX").string();
    if (!mkdtemp(scratchName.data())) {
        std::fprintf(stderr, "lumivax: cannot make a scratch directory for the tour's data\n");
        return 1;
    }
    const fs::path scratch = scratchName;
    std::vector<TourShot> shots;
    std::vector<std::string> faults;
    int status = 0;
    for (const TourWindow& window : tourWindows()) {
        const fs::path out = dir / window.id;
        fs::create_directories(out, ec);
        for (const VisitPlan& plan : visitPlans()) {
            Settings settings = base;
            // A network that answers at once and shows short ads keeps the tour short; what it shows is the same.
            settings.simulatedAds.fault = plan.ads;
            settings.simulatedAds.fillRate = 1.0;
            settings.simulatedAds.loadDelaySeconds = 0.2;
            settings.simulatedAds.videoSeconds = 1.5;
            settings.simulatedAds.interstitialSeconds = 1.0;
            const fs::path data = scratch / "data";
            std::unique_ptr<PrefStore> holder;
            try {
                prepare(data, plan, window);
                if (plan.heldByAnother) holder = PrefStore::open(data);
                Visit visit(data, settings, language, window, out, shots, faults);
                plan.play(visit);
            } catch (const Failure& f) {
                std::fprintf(stderr, "lumivax: tour, %s visit in %s: %s\n", plan.name, window.id.c_str(), f.what.c_str());
                status = 1;
            }
        }
    }
    fs::remove_all(scratch, ec);
    for (const std::string& fault : faults) std::printf("layout: %s\n", fault.c_str());
    if (!writeGallery(dir, shots, faults)) {
        std::fprintf(stderr, "lumivax: cannot write %s\n", (dir / "index.html").string().c_str());
        return 1;
    }
    return status;
}

}  // namespace lv
