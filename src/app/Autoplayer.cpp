// The autoplayer's finger: when to look, where to press, how to drag to the chosen pull, and when to let go.
#include "app/Autoplayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "app/LaunchModel.h"
#include "app/PullPlan.h"
#include "app/SeenShape.h"
#include "app/UiDump.h"
#include "course/CameraMover.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Text.h"
#include "run/BallScript.h"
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
        const Vec2 desired = (runState(scene).camera().pos + mover->offset).xy();
        for (int i = 0; i < ticks; ++i) c = c + (desired - c) * mover->smoothSpeed;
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

}  // namespace

Autoplayer::Autoplayer(float skill, std::uint64_t seed, bool spend)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      hand_(seed ^ 0x9E3779B97F4A7C15ull),
      spend_(spend),
      whims_(seed ^ 0x5851F42D4C957F2Dull) {}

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
    if (scene.loadCount() != loadSeen_) {
        loadSeen_ = scene.loadCount();
        reset();
    }
    ++frame_;
    if (closeAd(scene, elapsed)) {
        adShownAt_ = frame_;
        return finger_.next();
    }
    if (lifting_) {
        lifting_ = false;
        if (finger_.isDown()) finger_.up();
        return finger_.next();
    }
    lasers_.observe(scene, cycles_.active(scene));
    act(scene);
    return finger_.next();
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
    const float lead = (kDragFrames + 1) * frameTime;
    // Where the camera will stand when the finger lets go.
    const Vec2 camAtRelease =
        cameraAtNextTicks(scene, now.mover, ticks + static_cast<int>((kDragFrames + 1) * frameTime / kPhysicsStep));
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
    // Press on the ball, where a player would put a thumb, or where the pull ends if the ball is
    // out of reach.
    const Vec2 cam = cameraAtNextTicks(scene, now.mover, ticks);
    pressAt_ = now.ball.object().position().xy();
    Vec2 p = toScreen(scene, pressAt_, cam);
    if (scene.ui().isOverWidget(p) || p.y < 0.0f || p.y > screen.y || p.x < 0.0f || p.x > screen.x) {
        pressAt_ = m.anchor + pull_;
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
    const SeenButton* touch = spend_ && !ratedOnce_ && rate && rate->interactive ? rate : back;
    if (touch && touch->interactive) {
        ratedOnce_ = ratedOnce_ || touch == rate;
        tapButton(*touch, "rate panel");
        nextLook_ = frame_ + kPanelLookFrames;  // the panel puts itself away first
    }
}

void Autoplayer::drag(Scene& scene, const Moment& now) {
    if (now.ticks == 0) return;
    ++step_;
    const float t = std::min(1.0f, static_cast<float>(step_) / kDragFrames);
    const Vec2 goal = anchor_ + pull_;
    const Vec2 at = pressAt_ + (goal - pressAt_) * t;
    moveTo(toScreen(scene, at, cameraAtNextTicks(scene, now.mover, now.ticks)));
    if (step_ >= kDragFrames) {
        phase_ = Phase::Settling;
        settle_ = 0;
    }
}

void Autoplayer::settle(Scene& scene, const Moment& now) {
    const Vec2 goal = anchor_ + pull_;
    const Vec2 err = goal - now.body.position();
    if (now.ticks == 0) return;
    const Vec2 p = toScreen(scene, goal, cameraAtNextTicks(scene, now.mover, now.ticks));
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
    if (price <= 0 || price > runState(scene).wallet().balance()) return false;
    tapButton(*pay, "end panel");
    payTappedAt_ = frame_;
    return true;
}

const Autoplayer::SeenButton* Autoplayer::SeenScreen::button(const std::string& name) const {
    for (const SeenButton& b : buttons)
        if (b.name == name) return &b;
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
        if (b.interactive) coverage_.buttonsShown.insert(b.name);
        out.buttons.push_back(std::move(b));
    }
    return out;
}

void Autoplayer::tapButton(const SeenButton& b, const char* screenName) {
    coverage_.buttonsPressed.insert(b.name);
    coverage_.screens.insert(screenName);
    tap(b.centre);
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
    for (const SeenButton& b : screen.buttons) {
        if (!b.interactive) continue;
        // A panel that opened is put away by its back button (a rating panel's too).
        const bool back = wanted == "*Back" && b.name.size() > 5 && b.name.compare(b.name.size() - 5, 5, " Back") == 0;
        // On the rating panel it opened, the player rates now and then before putting the panel away.
        if (wanted == "*Back" && (b.name == "Rate Info Rate" || b.name == "Rate Info Quick Rate") &&
            !coverage_.buttonsPressed.count(b.name)) {
            menuTaps_.insert(menuTaps_.begin(), "*Back");
            tapButton(b, "rate panel");
            break;
        }
        if (back || b.name == wanted) {
            tapButton(b, b.name.rfind("Gems", 0) == 0 && b.name != "Gems Button" ? "gems panel" : "menu");
            break;
        }
    }
    return true;
}

bool Autoplayer::shopOpen(const Scene& scene) {
    ShopScript* shop = shops_.first(scene);
    return shop && shop->shopCanvas && shop->shopCanvas->activeInHierarchy();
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
    std::vector<const SeenButton*> stocks, looks, owned;
    const std::string freeTag = Text("FREE!").in(scene.language());
    for (const SeenButton& b : screen.buttons) {
        if (!b.interactive || b.name == "Shop Back") continue;
        if (b.text.find("X ") != std::string::npos) {
            // The price is the card's last figure; a power-up's first unit is "FREE!", in the language spoken.
            const std::size_t last = b.text.find_last_not_of("0123456789");
            const bool free = b.text.ends_with(freeTag);
            const int price = free ? 0 : last == std::string::npos ? -1 : numberAfter(b.text, last);
            if (price >= 0 && price <= balance) stocks.push_back(&b);
        } else if (ShopScript::indexFromName(b.name) >= 0) {
            (tagged(b) ? looks : owned).push_back(&b);
        }
    }
    const SeenButton* touch = nullptr;
    switch (shopStep_) {
        case 0:  // stocks it can afford, one unit a touch
            if (shopStocksWanted_-- > 0 && (touch = pick(stocks))) break;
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
    tapButton(*pause, "run");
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
                tapButton(*resume, "pause panel");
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
    const Vec2 wanted = (runState(scene).camera().pos + mover->offset).xy();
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
    if (done) {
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
    Vec2 p;
    if (freePoint(scene, p)) press(p);
}

}  // namespace lv
