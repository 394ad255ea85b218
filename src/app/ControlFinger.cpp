// Turning the arrow keys and the left stick into the finger that pulls the ball.
#include "app/ControlFinger.h"

#include <algorithm>
#include <iterator>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "screens/GameUI.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "slingshots/Pull.h"

namespace lv {

namespace {

// The steered finger's touch id: never one the window gives a mouse (0) or a finger (1 and up).
constexpr int kSteeredTouchId = -1;

// A lets go of a pull; with nothing pulled it is the screens' press, so it never goes on from an ended run.
bool pressesToo(const ControlEvent& e) {
    return e.isPadDown(PadButton::A);
}

bool letsGo(const ControlEvent& e) {
    return e.isKeyDown(Key::Space) || e.isPadDown(PadButton::A) || e.isPadDown(PadButton::X) ||
           e.isPadDown(PadButton::LeftTrigger) || e.isPadDown(PadButton::RightTrigger);
}

bool goesBack(const ControlEvent& e) {
    return e.isKeyDown(Key::Escape) || e.isPadDown(PadButton::B);
}

bool pullsByKey(const ControlEvent& e) {
    return e.isKeyDown(Key::Left) || e.isKeyDown(Key::Right) || e.isKeyDown(Key::Up) || e.isKeyDown(Key::Down);
}

// Where the ball is pulled from: the anchor of the slingshot holding it, or the ball itself while it flies.
std::optional<Vec2> pullOrigin(Scene& scene) {
    GameObject* ball = scene.findWithTag(tags::Player);
    if (!ball) return std::nullopt;
    if (const SpringJoint* spring = ball->get<SpringJoint>(); spring && spring->enabled())
        if (const Body* anchor = spring->connectedBody.get(scene)) return anchor->position();
    return ball->position().xy();
}

// A panel over the ball (a menu's panel, the settings screen, the shop) covers it from the keys and the stick as from
// a finger: a press there would touch the panel, so there is nothing to pull, and the arrows walk the panel instead.
bool ballCovered(Scene& scene) {
    const GameObject* ball = scene.findWithTag(tags::Player);
    const Camera* camera = scene.mainCamera();
    return ball && camera && scene.ui().isOverWidget(camera->worldToScreen(ball->position().xy()));
}

}  // namespace

void ControlFinger::letGo() {
    // Let go in the very frame it came down, the finger is lifted in the next: the game sees it held once.
    if (downThisFrame_)
        liftNext_ = true;
    else
        finger_.up();
    keys_ = stick_ = false;
    cursor_ = pull_ = {};
}

void ControlFinger::steer(Scene& scene, FrameInput& input, float dt) {
    held_.apply(input.controls);
    downThisFrame_ = false;
    if (liftNext_) {
        liftNext_ = false;
        finger_.up();
    }
    const Vec2 stick = held_.stick();
    const float stickLength = stick.length();
    if (stickLength <= kStickDeadZone) stickRested_ = true;

    bool letGoPressed = false, goOnPressed = false, keyPressed = false;
    for (const ControlEvent& e : input.controls)
        if (e.kind == ControlEvent::Kind::PadRemoved && stick_) {
            // A pad taken away mid-pull leaves the ball where it was pulled, for the keyboard (or a pad plugged in
            // again) to go on with or let go.
            stick_ = false;
            keys_ = true;
            cursor_ = pull_;
        }
    if (!input.controlsCovered)
        for (const ControlEvent& e : input.controls) {
            letGoPressed = letGoPressed || letsGo(e);
            goOnPressed = goOnPressed || (letsGo(e) && !pressesToo(e)) || goesBack(e);
            keyPressed = keyPressed || pullsByKey(e);
        }

    const BallShared& run = runState(scene).ball();
    const GameUI* screen = scene.find<GameUI>();
    const bool paused = screen && screen->paused();
    // Only a ball not pulled yet can be covered: a pull goes on wherever it has taken the ball.
    const bool covered = !pulling() && !run.stop && ballCovered(scene);
    scene.ui().setArrowsWalk(run.stop || paused || covered);
    if ((paused || covered) && !input.controlsCovered) {
        // The pause panel is up, or a panel covers the ball: the arrows walk it, and a pull waits as it is for the
        // run to go on.
    } else if (input.controlsCovered || run.stop) {
        // A full-screen ad has the controls, or the run is over: nothing pulls. Once the run may end, space, the back
        // key or a trigger goes on as a touch of the screen does.
        if (pulling()) letGo();
        if (!input.controlsCovered && run.canEnd && goOnPressed && !finger_.isDown()) {
            finger_.down(input.pointer.position);
            liftNext_ = true;
        }
    } else {
        if (keyPressed) keys_ = true;
        if (stickLength > kStickDeadZone && stickRested_ && !stick_) {
            stick_ = true;
            stickRested_ = false;
        }
        const Vec2 arrows{static_cast<float>(held_.held(Key::Right)) - static_cast<float>(held_.held(Key::Left)),
                          static_cast<float>(held_.held(Key::Up)) - static_cast<float>(held_.held(Key::Down))};
        if (keys_ && arrows != Vec2{}) {
            const float speed = kKeyPullPerSecond * (held_.held(Key::Shift) ? kFineAimShare : 1.0f);
            // Game time: a paused game, or a slowed one, moves the pull as it moves the world.
            cursor_ += arrows.normalized() * (speed * dt * scene.time().timeScale);
            if (cursor_.length() > 1.0f) cursor_ = cursor_.normalized();
        }
        if (stick_) {
            // Pushed, the stick pulls the ball down and back: y on the stick runs down the screen.
            const float share = std::clamp((stickLength - kStickDeadZone) / (1.0f - kStickDeadZone), 0.0f, 1.0f);
            pull_ = stickLength > kStickDeadZone ? Vec2{stick.x, -stick.y}.normalized() * share : Vec2{};
        } else {
            pull_ = cursor_;
        }
        const Camera* camera = scene.mainCamera();
        const std::optional<Vec2> origin = pullOrigin(scene);
        if (pulling() && camera && origin) {
            const Vec2 at = camera->worldToScreen(*origin + pull_ * Pull::kBandReach);
            if (!finger_.isDown()) {
                finger_.down(at);
                downThisFrame_ = true;
            } else {
                finger_.move(at);
            }
        }
        if (letGoPressed && pulling()) letGo();
    }

    const FrameInput steered = finger_.next();
    if (!steered.pointer.held && !steered.pointer.pressedThisFrame && !steered.pointer.releasedThisFrame) return;
    input.pointer = steered.pointer;
    input.pointer.steered = true;
    if (steered.pointer.held) input.touches.insert(input.touches.begin(), Touch{kSteeredTouchId, steered.pointer.position});
}

}  // namespace lv
