// The sideways glide of a slingshot that carries its own mover.
#include "slingshots/SlingshotMover.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void SlingshotMover::awake() {
    if (wiring.canMove) moving_ = true;
    slingshotRb_ = object().body();
    Random& random = courseDice(scene(), object());
    slingshotSpeed_ = random.rangeInt(slowest, fastest + 1);
    direction_ = random.rangeInt(0, 2) == 1 ? 1 : -1;
}

void SlingshotMover::update() {
    if (!slingshotRb_) return;
    if (!moving_) {
        slingshotRb_->setVelocity({0.0f, 0.0f});
        return;
    }
    slingshotRb_->setVelocity({static_cast<float>(direction_) * speedPerSecond(), 0.0f});
    // Set, not toggled: a slingshot past a bound is sent inward on every frame until it is back inside.
    const float x = object().position().x;
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    if (x > half - sideLimit) direction_ = -1;
    if (x < sideLimit - half) direction_ = 1;
}

void SlingshotMover::onTriggerEnter(Shape& other) {
    if (!other.object().compareTag(tags::Wall) || delay_ || !wiring.canMove) return;
    direction_ = -direction_;
    startRoutine(MoveDelay());
}

Routine SlingshotMover::MoveDelay() {
    delay_ = true;
    co_await waitSeconds(turnDelaySeconds);
    delay_ = false;
}

}  // namespace lv
