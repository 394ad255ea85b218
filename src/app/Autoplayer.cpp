// The autoplayer's finger: when to look, where to press, how to drag to the chosen pull, and when to let go.
#include "app/Autoplayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ControlFinger.h"
#include "app/LaunchModel.h"
#include "app/PullPlan.h"
#include "app/SeenShape.h"
#include "app/UiDump.h"
#include "course/CameraMover.h"
#include "platform/Button.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Language.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "run/BallScript.h"
#include "screens/SettingsScript.h"
#include "screens/ShopScript.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

namespace {

// How many physics ticks the coming frame will run.
int ticksNextFrame(const Scene& scene) {
    const float dt = scene.time().unscaledDeltaTime > 0.0f ? scene.time().unscaledDeltaTime : 1.0f / 60.0f;
    const float acc = scene.interpolationAlpha() * kPhysicsStep + dt * scene.time().scale();
    return std::min(kMaxPhysicsStepsPerFrame, static_cast<int>(std::floor(acc / kPhysicsStep + 1e-4f)));
}

// The camera as the slingshot will see it on the coming frame's last physics tick.
Vec2 cameraAtNextTicks(Scene& scene, const CameraMover* mover, int ticks) {
    Camera* cam = scene.mainCamera();
    Vec2 c = cam ? cam->object().position().xy() : Vec2{};
    if (mover) {
        const Vec2 desired = (runState(scene).camera().pos + mover->wiring.offset).xy();
        for (int i = 0; i < ticks; ++i) c = c + (desired - c) * mover->wiring.smoothSpeed;
    }
    return c;
}

Vec2 toScreen(Scene& scene, Vec2 world, Vec2 cameraPos) {
    Camera* cam = scene.mainCamera();
    if (!cam) return {};
    return cam->worldToScreenAt(world, cameraPos, scene.input().screenSize());
}

// A point of the screen no widget covers, for the touch that ends a stopped run.
bool freePoint(Scene& scene, Vec2& out) {
    const Vec2 size = scene.input().screenSize();
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f})
        for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
            const Vec2 p{size.x * fx, size.y * fy};
            if (!scene.ui().isOverWidget(p)) {
                out = p;
                return true;
            }
        }
    return false;
}

// The number a player reads after `from` in a button's text ("X 3" for a stock, "50" for a price); -1 if none.
int numberAfter(const std::string& text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) return -1;
    long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 1000000; ++i) n = n * 10 + (text[i] - '0');
    return static_cast<int>(n);
}

bool adShowing(const Scene& scene) {
    const auto* ads = SimulatedAdNetwork::of(scene.services().ads);
    return ads && ads->fullScreenShowing();
}

constexpr std::uint32_t bit(Key k) {
    return 1u << static_cast<int>(k);
}

float unitDraw(std::mt19937_64& g) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(g);
}

// The screen a button belongs to, for the coverage.
const char* menuScreenOf(const std::string& name) {
    if (name.rfind("Setting", 0) == 0 && name != "Settings Button") return "settings";
    if (name.rfind("Gems", 0) == 0 && name != "Gems Button") return "gems panel";
    return "menu";
}

}  // namespace

Autoplayer::Autoplayer(float skill, std::uint64_t seed, bool spend, AutoplayHabits habits)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      hand_(seed ^ 0x9E3779B97F4A7C15ull),
      spend_(spend),
      whims_(seed ^ 0x5851F42D4C957F2Dull),
      habits_(seed ^ 0x2545F4914F6CDD1Dull),
      shares_(habits) {}

float Autoplayer::frameSeconds(const Scene& scene) const {
    return std::max(scene.time().unscaledDeltaTime, 1e-3f);
}

Vec2 Autoplayer::handPull(Vec2 planned) {
    const float miss = 1.0f - skill_;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float lengthOff = unit(hand_) * kLengthError * miss;
    const float angleOff = unit(hand_) * kAngleError * miss;
    const float length = std::min(1.0f, planned.length() * (1.0f + lengthOff));
    return rotate(planned.normalized() * length, angleOff);
}

float Autoplayer::viewTop(const Scene& scene) {
    const Camera* cam = scene.mainCamera();
    if (!cam) return std::numeric_limits<float>::max();
    return cam->object().position().y + cam->orthographicSize;
}

SlingshotScript* holderOf(Scene& scene, const Body* ballBody) {
    return holderOf(scene.findAll<SlingshotScript>(), ballBody);
}

SlingshotScript* holderOf(const std::vector<SlingshotScript*>& slingshots, const Body* ballBody) {
    for (SlingshotScript* s : slingshots)
        if (s->enabled() && s->ball() == ballBody) return s;
    return nullptr;
}

FrameInput Autoplayer::next(Scene& scene, double elapsed) {
    controls_.swap(upsNext_);
    upsNext_.clear();
    // The finger's frame, with the keys and the pad's events of this frame.
    auto frame = [this] {
        FrameInput in = finger_.next();
        in.controls = std::move(controls_);
        controls_.clear();
        return in;
    };
    if (scene.loadCount() != loadSeen_) {
        loadSeen_ = scene.loadCount();
        reset();
    }
    if (spend_ && knownLoad_ != scene.loadCount()) {
        // Every button the game has built, shown or not: what the coverage says was never reached.
        knownLoad_ = scene.loadCount();
        for (const GameObject* o : scene.allObjects())
            if (o->get<Button>()) coverage_.buttonsKnown.insert(o->name());
    }
    // While the hand walks the focus ring the player's other clocks stand: a press by the ring is one act, as a tap.
    if (walk_ && !adShowing(scene) && walkRing(scene)) return frame();
    walk_.reset();
    ++frame_;
    if (closeAd(scene, elapsed)) {
        adShownAt_ = frame_;
        return frame();
    }
    if (lifting_) {
        lifting_ = false;
        if (finger_.isDown()) finger_.up();
        return frame();
    }
    lasers_.observe(scene, cycles_.active(scene));
    act(scene);
    return frame();
}

void Autoplayer::reset() {
    if (finger_.isDown()) finger_.up();
    finger_.next();
    phase_ = Phase::Idle;
    frame_ = 0;
    holderId_ = 0;
    waitingFor_ = ~0ull;
    nextLook_ = 0;
    lastLook_.reset();
    caughtBy_ = 0;
    lasers_.clear();
    lifting_ = false;
    stoppedAt_ = payTappedAt_ = -1;
    pauseThoughtOf_ = 0;
    menuThought_ = false;
    menuTaps_.clear();
    adShownAt_ = -1;  // frames count from the reload
    wantShop_ = false;
    menuPutAway_ = false;
    shopStep_ = 0;
    stopThought_ = videoContinue_ = false;
    walk_.reset();
    holdKeys(0);
    goOnAt_ = -1;
    if (spend_) chooseHands();
}

void Autoplayer::chooseHands() {
    const Hands last = hands_;
    const float draw = unitDraw(habits_);
    hands_ = draw < shares_.keys ? Hands::Keys : draw < shares_.keys + shares_.pad ? Hands::Pad : Hands::Touch;
    // A pad is plugged in for a pad run and left in, or now and then put away after one.
    if (last == Hands::Pad && hands_ != Hands::Pad && padPlugged_ && unitDraw(habits_) < kUnplugChance) {
        controls_.push_back(ControlEvent::padRemoved());
        padPlugged_ = false;
    }
    if (hands_ == Hands::Pad && !padPlugged_) {
        controls_.push_back(ControlEvent::padAdded());
        padPlugged_ = true;
    }
}

void Autoplayer::act(Scene& scene) {
    BallScript* ball = balls_.first(scene);
    if (!ball || !ball->wiring.rb) return;
    const int ticks = ticksNextFrame(scene);

    if (runState(scene).ball().stop) {
        if (phase_ != Phase::Ending) stoppedAt_ = frame_;
        endRun(scene, ticks);
        return;
    }
    if (phase_ == Phase::Ending) {  // continued (by a paid touch, a video, or someone else): play on
        phase_ = Phase::Idle;
        stoppedAt_ = payTappedAt_ = -1;
        stopThought_ = videoContinue_ = false;
    }
    if (phase_ == Phase::Shopping || (ticks > 0 && shopOpen(scene))) {
        if (phase_ != Phase::Shopping) {
            phase_ = Phase::Shopping;
            shopStep_ = 0;
            shopStepAt_ = frame_ + kPanelLookFrames;  // a look at the shop first
            shopStocksWanted_ = spend_ ? std::uniform_int_distribution<int>(1, 3)(whims_) : 0;
            coverage_.screens.insert("shop");
        }
        shopStep(scene);
        return;
    }

    Moment now{*ball, *ball->wiring.rb, ticks};
    now.start = ball->object().get<StartingSlingshot>();
    now.course = now.start ? nullptr : holderOf(slingshots_.active(scene), ball->wiring.rb);
    now.mover = movers_.first(scene);
    if (now.course && now.course->object().id() != caughtBy_) {
        caughtBy_ = now.course->object().id();
        caughtAt_ = scene.time().time;
    }

    switch (phase_) {
        case Phase::Idle:
            aim(scene, now);
            return;
        case Phase::Dragging:
            drag(scene, now);
            return;
        case Phase::Settling:
            settle(scene, now);
            return;
        case Phase::Released:
            watchRelease(now);
            return;
        case Phase::Ending:
            return;
        case Phase::Pausing:
            pauseStep(scene);
            return;
        case Phase::Shopping:
            return;
        case Phase::Keying:
            keyPull(scene, now);
            return;
        case Phase::Sticking:
            stickPull(now);
            return;
    }
}

void Autoplayer::aim(Scene& scene, const Moment& now) {
    const int ticks = now.ticks;
    if (finger_.isDown()) {
        if (ticks > 0) finger_.up();
        return;
    }
    if (ticks == 0) return;
    // While waiting for a way to open, look again only every few frames.
    if (frame_ < nextLook_) return;
    SlingshotScript* course = now.course;
    // A spending player pauses on a quiet catch now and then, never with a bomb under the ball.
    if (spend_ && course && course->object().id() != pauseThoughtOf_ && !course->exploding() && viewSettled(scene)) {
        pauseThoughtOf_ = course->object().id();
        if (startPause(scene)) return;
    }
    if (spend_ && now.start && frame_ > kStartWaitFrames && menuWhims(scene)) return;
    std::optional<LaunchModel> held = holdingModel(scene, now);
    if (!held) return;
    const LaunchModel& m = *held;
    const ShopWish shop = course && course->object().compareTag(tags::Shop) ? ShopWish::HeldBy
                          : now.start && wantShop_                          ? ShopWish::AimAt
                                                                            : ShopWish::Avoid;
    // What is above the top of the view does not exist for a player.
    const std::vector<SeenShape> things =
        readScene(scene, now.ball.object(), m.anchor.y - 4.0f, std::min(m.anchor.y + 14.0f, viewTop(scene)), lasers_, shop);
    const float frameTime = std::max(scene.time().unscaledDeltaTime, 1e-3f);
    // How long until the hand lets go, in the game's time (a slower game runs less of it meanwhile): a finger's or
    // a stick's drag, or the keys' slower walk to the pull.
    const float releaseIn = hands_ == Hands::Keys ? kKeyLeadSeconds : (kDragFrames + 1) * frameTime;
    const float lead = releaseIn * scene.time().gameSpeed;
    // Where the camera will stand when the finger lets go.
    const Vec2 camAtRelease = cameraAtNextTicks(scene, now.mover, ticks + static_cast<int>(lead / kPhysicsStep));
    const Vec2 screen = scene.input().screenSize();
    const Camera* view = scene.mainCamera();
    auto onScreen = [&](Vec2 world) {
        if (!view) return false;
        const Vec2 p = view->worldToScreenAt(world, camAtRelease, screen);
        return p.x >= 1.0f && p.y >= 1.0f && p.x <= screen.x - 1.0f && p.y <= screen.y - 1.0f;
    };
    auto clearOfWidgets = [&](Vec2 world) { return !scene.ui().isOverWidget(toScreen(scene, world, camAtRelease)); };
    Look look{m, things, lead, camAtRelease, screen};
    if (!lastLook_ || !(*lastLook_ == look)) {
        lastPlan_ = choosePull(m, look.things, lead, m.anchor.y, onScreen, clearOfWidgets);
        if (lastPlan_.found)
            lastLook_ = std::move(look);
        else
            lastLook_.reset();
    }
    const PullPlan& plan = lastPlan_;
    // Nothing a finger can hold yet (the view is still climbing to the ball): try again shortly.
    if (!plan.found) {
        nextLook_ = frame_ + 2;
        if (holder_ == Holder::Start) putAwayRatePanel(scene);
        // Or the menu is still up over a course slingshot (every touch since the start was on the shop's
        // buttons) and covers every pull: a touch on the ball itself, let go where it was pressed, puts it away.
        if (holder_ == Holder::Course && frame_ - noPlanSince_ > std::lround(1.0f / frameTime)) {
            noPlanSince_ = frame_;
            const SeenScreen screen = lookAtScreen(scene, "run");
            const Vec2 ballAt = toScreen(scene, now.ball.object().position().xy(), cameraAtNextTicks(scene, now.mover, ticks));
            if (const SeenButton* menu = screen.button("Gems Button");
                menu && menu->interactive && !scene.ui().isOverWidget(ballAt))
                tap(ballAt);
        }
        return;
    }
    noPlanSince_ = frame_;
    // No catch in reach: wait a little for what moves (sliding walls and slingshots) to open a way,
    // but never so long that a bomb drops the ball.
    if (holderId_ != waitingFor_) {
        waitingFor_ = holderId_;
        waitedSince_ = frame_;
    }
    const bool bomb = holder_ == Holder::Course && course->exploding();
    // A bomb ticks from the catch, not from the first look at the next pull.
    const float waited =
        bomb ? static_cast<float>(scene.time().time - caughtAt_) : static_cast<float>(frame_ - waitedSince_) * frameTime;
    if (!plan.flight.caught && waited < (bomb ? kBombWaitSeconds : kWaitSeconds)) {
        // A person looks again once what moved has had a reaction time to show itself.
        nextLook_ = frame_ + std::max(1L, std::lround(LaserWatch::kReactionSeconds / frameTime));
        return;
    }
    anchor_ = m.anchor;
    pull_ = handPull(plan.pull);
    if (hands_ != Hands::Touch) {
        phase_ = hands_ == Hands::Keys ? Phase::Keying : Phase::Sticking;
        steerSince_ = frame_;
        stickPull_ = {};
        step_ = settle_ = 0;
        return;
    }
    // Press on the ball, where a player would put a thumb, or where the pull ends if the ball is
    // out of reach.
    const Vec2 cam = cameraAtNextTicks(scene, now.mover, ticks);
    pressAt_ = now.ball.object().position().xy();
    Vec2 p = toScreen(scene, pressAt_, cam);
    if (scene.ui().isOverWidget(p) || p.y < 0.0f || p.y > screen.y || p.x < 0.0f || p.x > screen.x) {
        pressAt_ = fingerGoal(scene);
        p = toScreen(scene, pressAt_, cam);
        if (scene.ui().isOverWidget(p)) return;
    }
    press(p);
    phase_ = Phase::Dragging;
    step_ = 0;
}

std::optional<LaunchModel> Autoplayer::holdingModel(Scene& scene, const Moment& now) {
    Body* hook = nullptr;
    LaunchModel m;
    if (now.start && frame_ > kStartWaitFrames) {
        hook = now.start->wiring.hook;
        holder_ = Holder::Start;
        holderId_ = 0;
        m.omega = 2.0f * kPi * now.start->freq;
    } else if (SlingshotScript* course = now.course;
               course && course->canTouch() && (!course->touched() || course->pull().pressed()) && viewSettled(scene)) {
        // Ready to grab, or still held after a lift over a widget did not let go: a new touch
        // drags the ball again.
        hook = course->wiring.hook;
        holder_ = Holder::Course;
        holderId_ = course->object().id();
        m.omega = 2.0f * kPi * SlingshotShared::freq;
    }
    if (!hook) return std::nullopt;
    const SpringJoint* spring = now.ball.object().get<SpringJoint>();
    m.anchor = hook->position();
    m.gravity = scene.physics().gravity() * now.body.gravityScale;
    m.zeta = spring ? spring->dampingRatio : 0.0f;
    m.damping = now.body.linearDamping;
    if (auto* circle = now.ball.object().get<CircleShape>()) m.ballRadius = circle->radius;
    return m;
}

void Autoplayer::putAwayRatePanel(Scene& scene) {
    // A panel that opened by itself over the start covers the ball (the offer to rate the game, after enough
    // games): put away as a person would, by its back button. A spending player rates the game the first time.
    const SeenScreen screen = lookAtScreen(scene, "menu");
    const SeenButton* rate = screen.button("Rate Info Quick Rate");
    const SeenButton* back = screen.button("Rate Info Quick Back");
    // It puts the first offer away, and rates at the second (once, by a touch or the ring: a walk the panel cut short
    // tries again at the next look).
    const bool rates = spend_ && rate && rate->interactive && coverage_.buttonsPressed.count("Rate Info Quick Back") &&
                       !coverage_.buttonsPressed.count(rate->name);
    const SeenButton* touch = rates ? rate : back;
    if (touch && touch->interactive) {
        tapButton(*touch, "rate panel");
        nextLook_ = frame_ + kPanelLookFrames;  // the panel puts itself away first
    }
}

void Autoplayer::drag(Scene& scene, const Moment& now) {
    if (now.ticks == 0) return;
    ++step_;
    const float t = std::min(1.0f, static_cast<float>(step_) / kDragFrames);
    const Vec2 goal = fingerGoal(scene);
    const Vec2 at = pressAt_ + (goal - pressAt_) * t;
    moveTo(toScreen(scene, at, cameraAtNextTicks(scene, now.mover, now.ticks)));
    if (step_ >= kDragFrames) {
        phase_ = Phase::Settling;
        settle_ = 0;
    }
}

Vec2 Autoplayer::fingerGoal(Scene& scene) const {
    // The player knows the pull sensitivity it chose: the finger moves that much less for the same pull.
    return anchor_ + pull_ / playerSettings(scene).pullSensitivity();
}

void Autoplayer::settle(Scene& scene, const Moment& now) {
    const Vec2 goal = anchor_ + pull_;
    const Vec2 err = goal - now.body.position();
    if (now.ticks == 0) return;
    const Vec2 p = toScreen(scene, fingerGoal(scene), cameraAtNextTicks(scene, now.mover, now.ticks));
    if (scene.ui().isOverWidget(p) || scene.ui().isOverWidget(fingerAt_)) {
        // Letting go here would not release: lift (the ball stays held) and aim anew.
        finger_.up();
        phase_ = Phase::Idle;
        return;
    }
    if (err.length() < 0.005f || ++settle_ > 6) {
        finger_.up();
        phase_ = Phase::Released;
        released_ = frame_;
        if (spend_) ++coverage_.inputs["touch pull"];
        return;
    }
    moveTo(p);
}

void Autoplayer::watchRelease(const Moment& now) {
    const bool stillHeld =
        holder_ == Holder::Start ? now.start != nullptr : (now.course && now.course->object().id() == holderId_);
    if (!stillHeld) {
        phase_ = Phase::Idle;
        return;
    }
    // Still held (the release fell over a widget), or no launch came of it: aim anew.
    if ((holder_ == Holder::Course && now.course->pull().pressed() && frame_ - released_ > 2) || frame_ - released_ > 120)
        phase_ = Phase::Idle;
}

bool Autoplayer::payContinue(Scene& scene) {
    // After a touch on the offer, wait to see the run go on (a video plays first); if it does not, the run is
    // ended as usual.
    if (payTappedAt_ >= 0) return frame_ - std::max(payTappedAt_, adShownAt_) < kPanelLookFrames;
    if (frame_ - stoppedAt_ < kPanelLookFrames) return true;  // a look at the panel first
    const SeenScreen screen = lookAtScreen(scene, "end panel");
    const SeenButton* video = screen.button("Watch Video");
    if (!stopThought_) {
        stopThought_ = true;
        videoContinue_ = std::uniform_real_distribution<float>(0.0f, 1.0f)(whims_) < kVideoContinueChance;
    }
    if (videoContinue_ && video && video->interactive) {
        tapButton(*video, "end panel");
        payTappedAt_ = frame_;
        return true;
    }
    const SeenButton* pay = screen.button("Pay Continue");
    if (!pay || !pay->interactive) return false;
    const int price = numberAfter(pay->text, 0);
    if (price <= 0) return false;
    // Short of gems, a player now and then touches the offer all the same (and is refused), once a stop.
    if (price > runState(scene).wallet().balance() && unitDraw(habits_) >= kShortOfGemsTryChance) return false;
    tapButton(*pay, "end panel");
    payTappedAt_ = frame_;
    return true;
}

const Autoplayer::SeenButton* Autoplayer::SeenScreen::button(const std::string& name) const {
    for (const SeenButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const Autoplayer::SeenButton* Autoplayer::SeenScreen::focused() const {
    for (const SeenButton& b : buttons)
        if (b.focused) return &b;
    return nullptr;
}

Autoplayer::SeenScreen Autoplayer::lookAtScreen(const Scene& scene, const char* screenName) {
    SeenScreen out;
    const nlohmann::json map = dumpUi(scene);
    const Vec2 size = scene.input().screenSize();
    coverage_.screens.insert(screenName);
    for (const nlohmann::json& w : map["widgets"]) {
        const nlohmann::json& r = w["rect"];
        const Vec2 at{r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
        if (w["kind"] == "label") {
            out.labels.emplace_back(w["name"].get<std::string>(), at);
            continue;
        }
        if (w["kind"] != "button") continue;
        SeenButton b;
        b.name = w["name"].get<std::string>();
        b.text = w["text"].get<std::string>();
        b.at = at;
        b.size = {r[2].get<float>(), r[3].get<float>()};
        b.centre = {at.x * size.x, at.y * size.y};
        b.interactive = w["interactive"].get<bool>();
        b.focused = w.value("focused", false);
        if (b.interactive) coverage_.buttonsShown.insert(b.name);
        out.buttons.push_back(std::move(b));
    }
    return out;
}

void Autoplayer::tapButton(const SeenButton& b, const char* screenName, Shortcut shortcut) {
    coverage_.screens.insert(screenName);
    if (hands_ != Hands::Touch && unitDraw(habits_) < kRingChance) {
        const bool keys = hands_ == Hands::Keys;
        if (shortcut == Shortcut::None) {
            walk_.emplace();
            walk_->target = b.name;
            walk_->screen = screenName;
            walk_->nextAt = walkFrames_;
            return;
        }
        // The back key or B, Escape or the pad's start or a shoulder: the frontmost button answering it is pressed.
        if (keys)
            keyTap(Key::Escape);
        else if (shortcut == Shortcut::Back)
            padTap(PadButton::B);
        else
            padTap(std::array{PadButton::Start, PadButton::LeftShoulder,
                              PadButton::RightShoulder}[std::uniform_int_distribution<int>(0, 2)(habits_)]);
        coverage_.buttonsPressed.insert(b.name);
        ++coverage_.inputs[keys ? "key press" : "pad press"];
        return;
    }
    coverage_.buttonsPressed.insert(b.name);
    if (spend_) ++coverage_.inputs["touch press"];
    tap(b.centre);
}

void Autoplayer::keyTap(Key key, bool shifted) {
    if (shifted && !(keysHeld_ & bit(Key::Shift))) controls_.push_back(ControlEvent::keyDown(Key::Shift));
    controls_.push_back(ControlEvent::keyDown(key));
    upsNext_.push_back(ControlEvent::keyUp(key));
    if (shifted && !(keysHeld_ & bit(Key::Shift))) upsNext_.push_back(ControlEvent::keyUp(Key::Shift));
}

void Autoplayer::padTap(PadButton button) {
    controls_.push_back(ControlEvent::padDown(button));
    upsNext_.push_back(ControlEvent::padUp(button));
}

bool Autoplayer::walkRing(Scene& scene) {
    ++walkFrames_;
    RingWalk& walk = *walk_;
    if (walkFrames_ < walk.nextAt) return true;
    const SeenScreen screen = lookAtScreen(scene, walk.screen);
    const SeenButton* target = screen.button(walk.target);
    if (!target || !target->interactive) return false;  // it went (the panel closed, the run stopped): let it be
    const bool keys = hands_ == Hands::Keys;
    walk.nextAt =
        walkFrames_ + std::max(2L, std::lround((kKeyGapSeconds + kKeyGapSpread * (1.0f - skill_)) / frameSeconds(scene)));
    if (++walk.presses > kMostRingPresses) {
        // The ring never got there: the hand touches the button after all.
        coverage_.buttonsPressed.insert(target->name);
        ++coverage_.inputs["touch press"];
        tap(target->centre);
        walk_.reset();
        return true;
    }
    const SeenButton* at = screen.focused();
    if (at && at->name == target->name) {
        keys ? keyTap(Key::Enter) : padTap(PadButton::A);
        coverage_.buttonsPressed.insert(target->name);
        ++coverage_.inputs[keys ? "key press" : "pad press"];
        walk_.reset();
        return true;
    }
    if (!at) {  // the first key only brings the ring out
        keys ? keyTap(Key::Tab) : padTap(PadButton::DpadDown);
        return true;
    }
    const bool slip = unitDraw(habits_) < kRingSlip * (1.0f - skill_);
    const Vec2 d = target->centre - at->centre;
    const bool otherRow = std::abs(target->at.y - at->at.y) > 0.5f * std::min(target->size.y, at->size.y);
    if (keys) {
        // Tab walks the reading order (rows top to bottom, a row left to right), Shift-Tab back.
        const bool before = otherRow ? d.y < 0.0f : d.x < 0.0f;
        keyTap(Key::Tab, before != slip);
    } else {
        // The d-pad as a grid is walked: up or down to the row, then along it; the other way if the ring stood still.
        const bool stuck = at->name == walk.lastFocus;
        const bool vertical = otherRow != stuck;
        PadButton way = vertical ? (d.y > 0.0f ? PadButton::DpadDown : PadButton::DpadUp)
                                 : (d.x > 0.0f ? PadButton::DpadRight : PadButton::DpadLeft);
        if (slip)
            way = std::array{PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                             PadButton::DpadRight}[std::uniform_int_distribution<int>(0, 3)(habits_)];
        padTap(way);
    }
    walk.lastFocus = at->name;
    return true;
}

void Autoplayer::holdKeys(std::uint32_t wanted) {
    // Shift goes down first and up last, as a hand holds it.
    for (Key k : {Key::Shift, Key::Left, Key::Right, Key::Up, Key::Down})
        if ((wanted & bit(k)) && !(keysHeld_ & bit(k))) controls_.push_back(ControlEvent::keyDown(k));
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Shift})
        if (!(wanted & bit(k)) && (keysHeld_ & bit(k))) controls_.push_back(ControlEvent::keyUp(k));
    keysHeld_ = wanted;
}

void Autoplayer::keyPull(Scene& scene, const Moment& now) {
    if (now.ticks == 0) return;  // the ball moves only in a physics tick: it is watched then
    // What the player sees: where the ball stands off the slingshot's anchor.
    const Vec2 seen = now.body.position() - anchor_;
    const Vec2 err = pull_ - seen;
    const float aimWithin = kKeyAim * (2.0f - skill_);
    const bool settled = err.length() < aimWithin;
    const float waited = static_cast<float>(frame_ - steerSince_) * frameSeconds(scene);
    if ((settled && waited >= kKeyLeadSeconds) || waited > kMostKeySeconds) {
        holdKeys(0);
        keyTap(Key::Space);
        phase_ = Phase::Released;
        released_ = frame_;
        ++coverage_.inputs["key pull"];
        // The keys never took the ball (something covers it): the player takes the mouse for the rest of the run.
        if (seen.length() < 0.02f && pull_.length() > 0.1f) hands_ = Hands::Touch;
        return;
    }
    std::uint32_t wanted = 0;
    if (!settled) {
        const float within = aimWithin * 0.5f;
        if (err.x > within) wanted |= bit(Key::Right);
        if (err.x < -within) wanted |= bit(Key::Left);
        if (err.y > within) wanted |= bit(Key::Up);
        if (err.y < -within) wanted |= bit(Key::Down);
        if (wanted && err.length() < kFineZone) wanted |= bit(Key::Shift);
    }
    holdKeys(wanted);
}

void Autoplayer::stickPull(const Moment& now) {
    if (now.ticks == 0) return;
    // The stick's push for a pull: past its rest, in proportion to the rest of its travel; y runs down the screen.
    auto pushFor = [](Vec2 pull) {
        const float length = std::min(1.0f, pull.length());
        if (length < 1e-4f) return Vec2{};
        const float rest = ControlFinger::kStickDeadZone;
        return Vec2{pull.x, -pull.y}.normalized() * (rest + length * (1.0f - rest));
    };
    ++step_;
    if (step_ <= kDragFrames) {  // the thumb pushes the stick over a few frames
        stickPull_ = pull_ * (static_cast<float>(step_) / kDragFrames);
        controls_.push_back(ControlEvent::padStick(pushFor(stickPull_)));
        return;
    }
    const Vec2 err = pull_ - (now.body.position() - anchor_);
    if (err.length() < 0.005f || ++settle_ > 6) {
        static constexpr PadButton letGo[] = {PadButton::A, PadButton::X, PadButton::LeftTrigger, PadButton::RightTrigger};
        padTap(letGo[std::uniform_int_distribution<int>(0, 3)(habits_)]);
        upsNext_.push_back(ControlEvent::padStick({}));  // and the thumb comes off the stick
        phase_ = Phase::Released;
        released_ = frame_;
        ++coverage_.inputs["pad pull"];
        return;
    }
    stickPull_ += err;
    controls_.push_back(ControlEvent::padStick(pushFor(stickPull_)));
}

std::vector<std::string> Autoplayer::settingsErrand() {
    // A few of the choices, each pressed round to where it was, or on to another step to play on with.
    std::vector<std::string> taps = {"Settings Button"};
    const int choices = std::uniform_int_distribution<int>(1, 3)(habits_);
    for (int i = 0; i < choices; ++i) {
        const std::size_t row = std::uniform_int_distribution<std::size_t>(0, kSettingRows.size())(habits_);
        const bool language = row == kSettingRows.size();
        const int steps =
            language ? static_cast<int>(kLanguages.size()) + 1 : SettingsScript::markCount(kSettingRows[row].choice);
        const int presses =
            unitDraw(habits_) < kSettingPutBackChance ? steps : std::uniform_int_distribution<int>(1, steps - 1)(habits_);
        const std::string tile = language ? "Setting language" : "Setting " + std::string(kSettingRows[row].name);
        taps.insert(taps.end(), static_cast<std::size_t>(presses), tile);
    }
    taps.push_back("*Back");
    return taps;
}

bool Autoplayer::menuWhims(Scene& scene) {
    if (!menuThought_) {
        menuThought_ = true;
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float errand = unit(whims_);
        if (errand < kGemsVideoChance) {
            menuTaps_ = {"Gems Button", "Watch Gems Video", "*Back"};
        } else if (errand < kGemsVideoChance + kMenuButtonChance) {
            static const char* const others[] = {"Sound Button",   "Rate Button",    "Share Button",    "Follow Button",
                                                 "Credits Button", "Hopvale Button", "Tapquell Button", "Todays Course Button"};
            menuTaps_ = {others[std::uniform_int_distribution<std::size_t>(0, std::size(others) - 1)(whims_)], "*Back"};
        }
        // Or, by a habit of its own, the settings screen instead.
        if (spend_ && unitDraw(habits_) < shares_.settings) menuTaps_ = settingsErrand();
        wantShop_ = unit(whims_) < kShopChance;
        menuNextAt_ = frame_;
    }
    if (menuTaps_.empty()) return false;
    // One errand a look apart, and none while a full-screen ad is up or has just gone.
    if (frame_ < menuNextAt_ || frame_ - adShownAt_ < kPanelLookFrames) return true;
    const std::string wanted = menuTaps_.front();
    menuTaps_.erase(menuTaps_.begin());
    menuNextAt_ = frame_ + kPanelLookFrames;
    const SeenScreen screen = lookAtScreen(scene, "menu");
    // On a rating panel, a player who has put the game's first offer away rates at the second, and once it has rated
    // there, rates once more from the menu's panel (rating earlier would end the offers).
    for (const auto& [rate, after] :
         {std::pair{"Rate Info Quick Rate", "Rate Info Quick Back"}, std::pair{"Rate Info Rate", "Rate Info Quick Rate"}})
        if (const SeenButton* b = screen.button(rate); wanted == "*Back" && b && b->interactive &&
                                                       coverage_.buttonsPressed.count(after) &&
                                                       !coverage_.buttonsPressed.count(rate)) {
            menuTaps_.insert(menuTaps_.begin(), "*Back");
            tapButton(*b, "rate panel");
            return true;
        }
    for (const SeenButton& b : screen.buttons) {
        if (!b.interactive) continue;
        // A panel that opened is put away by its back button (a rating panel's too).
        const bool back = wanted == "*Back" && b.name.size() > 5 && b.name.compare(b.name.size() - 5, 5, " Back") == 0;
        if (back || b.name == wanted) {
            tapButton(b, menuScreenOf(b.name), back ? Shortcut::Back : Shortcut::None);
            break;
        }
    }
    return true;
}

bool Autoplayer::shopOpen(const Scene& scene) {
    ShopScript* shop = shops_.first(scene);
    return shop && shop->wiring.shopCanvas && shop->wiring.shopCanvas->activeInHierarchy();
}

void Autoplayer::shopStep(Scene& scene) {
    if (!shopOpen(scene)) {
        phase_ = Phase::Idle;  // left: the ball waits in the shop slingshot, and the exit slingshot above it
        nextLook_ = frame_ + kPanelLookFrames;
        // The menu is still up (every touch since the start was on the shop's buttons): a touch on the free
        // screen puts it away, as the first touch of a run does, before the slingshot lets a finger take the ball.
        if (!menuPutAway_) {
            menuPutAway_ = true;
            Vec2 free;
            if (freePoint(scene, free)) tap(free);
        }
        return;
    }
    // Once PLAY is touched the shop puts itself away: nothing more to touch.
    if (frame_ < shopStepAt_ || lifting_ || shopStep_ > 3) return;
    const float frameTime = std::max(scene.time().unscaledDeltaTime, 1e-3f);
    shopStepAt_ = frame_ + std::lround(kShopTapSeconds / frameTime);
    const SeenScreen screen = lookAtScreen(scene, "shop");
    const int balance = runState(scene).wallet().balance();
    auto pick = [&](std::vector<const SeenButton*>& from) -> const SeenButton* {
        if (from.empty()) return nullptr;
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(whims_)];
    };
    // The looks on sale carry a price tag just under them; the owned ones carry none.
    auto tagged = [&](const SeenButton& b) {
        for (const auto& [name, at] : screen.labels)
            if (name == "Price Tag" && std::abs(at.x - b.at.x) < b.size.x * 0.6f && at.y > b.at.y && at.y - b.at.y < 0.07f)
                return true;
        return false;
    };
    std::vector<const SeenButton*> stocks, dear, looks, owned;
    const std::string freeTag = Text("FREE!").in(scene.language());
    for (const SeenButton& b : screen.buttons) {
        if (!b.interactive || b.name == "Shop Back") continue;
        if (b.text.find("X ") != std::string::npos) {
            // The price is the card's last figure; a power-up's first unit is "FREE!", in the language spoken.
            const std::size_t last = b.text.find_last_not_of("0123456789");
            const bool free = b.text.ends_with(freeTag);
            const int price = free ? 0 : last == std::string::npos ? -1 : numberAfter(b.text, last);
            if (price >= 0) (price <= balance ? stocks : dear).push_back(&b);
        } else if (ShopScript::indexFromName(b.name) >= 0) {
            (tagged(b) ? looks : owned).push_back(&b);
        }
    }
    const SeenButton* touch = nullptr;
    switch (shopStep_) {
        case 0:  // stocks it can afford, one unit a touch; short of gems, now and then one it cannot (and is refused)
            if (shopStocksWanted_-- > 0 &&
                (touch = !dear.empty() && unitDraw(habits_) < kShortOfGemsTryChance ? pick(dear) : pick(stocks)))
                break;
            shopStep_ = 1;
            [[fallthrough]];
        case 1:  // a look on sale (the shop refuses one it cannot pay for)
            shopStep_ = 2;
            if ((touch = pick(looks))) break;
            [[fallthrough]];
        case 2:  // a look it owns: its colour, pattern or pattern colour
            shopStep_ = 3;
            if ((touch = pick(owned))) break;
            [[fallthrough]];
        default:
            touch = screen.button("Shop Back");
            shopStep_ = 4;
            break;
    }
    if (!spend_) touch = screen.button("Shop Back");
    if (touch) tapButton(*touch, "shop");
}

bool Autoplayer::startPause(Scene& scene) {
    if (std::uniform_real_distribution<float>(0.0f, 1.0f)(whims_) >= kPauseChance) return false;
    const SeenScreen screen = lookAtScreen(scene, "run");
    const SeenButton* pause = screen.button("Pause Button");
    if (!pause || !pause->interactive) return false;
    tapButton(*pause, "run", Shortcut::Pause);
    phase_ = Phase::Pausing;
    pauseStep_ = PauseStep::Opening;
    pauseStepAt_ = frame_;
    return true;
}

void Autoplayer::pauseStep(Scene& scene) {
    const long since = frame_ - pauseStepAt_;
    switch (pauseStep_) {
        case PauseStep::Opening:
            if (since >= kPanelLookFrames) {
                pauseStep_ = PauseStep::Choosing;
                pauseStepAt_ = frame_;
            }
            return;
        case PauseStep::Choosing: {
            // The power-ups with a stock above 0 on their buttons ("X 3"); one of them, by whim.
            std::vector<const SeenButton*> stocked;
            const SeenScreen screen = lookAtScreen(scene, "pause panel");
            for (const SeenButton& b : screen.buttons) {
                if (!b.interactive || b.name.rfind("Choose ", 0) != 0) continue;
                const std::size_t mark = b.text.rfind("X ");
                if (mark == std::string::npos || numberAfter(b.text, mark + 2) < 1) continue;
                stocked.push_back(&b);
            }
            if (!stocked.empty())
                tapButton(*stocked[std::uniform_int_distribution<std::size_t>(0, stocked.size() - 1)(whims_)], "pause panel");
            pauseStep_ = PauseStep::Resuming;
            pauseStepAt_ = frame_;
            return;
        }
        case PauseStep::Resuming:
            if (since < 20) return;
            const SeenScreen screen = lookAtScreen(scene, "pause panel");
            if (const SeenButton* resume = screen.button("Resume Button"); resume && resume->interactive) {
                tapButton(*resume, "pause panel", Shortcut::Back);
                phase_ = Phase::Idle;
                nextLook_ = frame_ + kPanelLookFrames;  // the panel puts itself away before the next aim
            } else if (since > 4 * kPanelLookFrames) {
                phase_ = Phase::Idle;  // the panel is gone (the run stopped under it): play on
            }
            return;
    }
}

void Autoplayer::tap(Vec2 px) {
    if (finger_.isDown()) finger_.up();
    press(px);
    lifting_ = true;
}

bool Autoplayer::viewSettled(Scene& scene) {
    const double waited = scene.time().time - caughtAt_;
    if (waited < kLeastCatchWait) return false;
    if (waited >= kMostCatchWait) return true;
    const Camera* cam = scene.mainCamera();
    const CameraMover* mover = movers_.first(scene);
    if (!cam || !mover) return true;
    const Vec2 wanted = (runState(scene).camera().pos + mover->wiring.offset).xy();
    return distance(cam->object().position().xy(), wanted) < kSettledDistance;
}

bool Autoplayer::closeAd(Scene& scene, double elapsed) {
    const auto* ads = SimulatedAdNetwork::of(scene.services().ads);
    if (!ads || !ads->fullScreenShowing()) {
        adSeenAt_ = -1.0;
        return false;
    }
    if (finger_.isDown()) {
        finger_.up();
        return true;
    }
    if (adSeenAt_ < 0.0) adSeenAt_ = elapsed;
    // A player closes an interstitial once it has had a look, and a rewarded video once it has paid out.
    const AdScreen screen = ads->screen();
    coverage_.screens.insert(screen.showing == AdScreen::FullScreen::RewardedVideo ? "rewarded video" : "interstitial");
    const bool done =
        screen.showing == AdScreen::FullScreen::RewardedVideo ? screen.secondsLeft <= 0.0 : elapsed - adSeenAt_ >= kAdLookSeconds;
    if (done && hands_ == Hands::Keys) {
        keyTap(Key::Escape);  // the back key closes it as its close button does
    } else if (done && hands_ == Hands::Pad) {
        padTap(PadButton::B);
    } else if (done) {
        const Vec2 size = scene.input().screenSize();
        const Vec2 at = screen.closeButton.centre();
        press({at.x * size.x, at.y * size.y});
    }
    return true;
}

void Autoplayer::press(Vec2 px) {
    finger_.down(px);
    fingerAt_ = px;
}

void Autoplayer::moveTo(Vec2 px) {
    finger_.move(px);
    fingerAt_ = px;
}

void Autoplayer::endRun(Scene& scene, int ticks) {
    phase_ = Phase::Ending;
    if (!runState(scene).ball().canEnd) {
        if (finger_.isDown()) finger_.up();
        return;
    }
    if (finger_.isDown()) return;  // held until the scene reloads
    if (ticks == 0) return;
    if (spend_ && payContinue(scene)) return;
    if (hands_ != Hands::Touch) {
        // Space, or the pad's X or a trigger, goes on from an ended run as a touch of the screen does.
        if (goOnAt_ >= 0 && frame_ - goOnAt_ < kPanelLookFrames) return;
        goOnAt_ = frame_;
        hands_ == Hands::Keys ? keyTap(Key::Space) : padTap(frame_ % 2 ? PadButton::X : PadButton::RightTrigger);
        return;
    }
    Vec2 p;
    if (freePoint(scene, p)) press(p);
}

}  // namespace lv
