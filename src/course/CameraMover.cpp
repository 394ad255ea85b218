// The camera: the view it publishes, its follow and its shake.
#include "course/CameraMover.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// The shake's reach: sideways (before `Intensity`) and up or down.
constexpr float shakeReachX = 1.0f, shakeReachY = 0.2f;

}  // namespace

void CameraMover::awake() {
    CameraShared& view = runState(scene()).camera(CameraKey{});
    if (const Camera* cam = scene().mainCamera()) {
        view.cameraHeight = 2.0f * cam->orthographicSize;
        const Vec2 screen = scene().input().screenSize();
        view.cameraWidth = screen.y > 0.0f ? view.cameraHeight * screen.x / screen.y : 0.0f;
    }
    view.pos = Vec3{0.0f, 0.0f, -10.0f};
}

void CameraMover::update() {
    const Vec3 here = object().position();
    runState(scene()).camera(CameraKey{}).cameraPos = here.xy();
    if (runState(scene()).requests().shake.take()) {
        if (wiring.duration > 0.0f) Shake(wiring.duration);
    }
    if (pendingShakeDuration_ > 0.0f && !isShaking_) shakeRoutine_ = startRoutine(DoShake());
}

void CameraMover::fixedUpdate() {
    // The follow works on the followed position and the shake rides on top, so a chain of shakes never holds
    // the camera back from a climbing target.
    const Vec3 desired = runState(scene()).camera().pos + wiring.offset;
    const Vec3 current = followedPosition();
    object().setPosition(current + (desired - current) * wiring.smoothSpeed + shakeOffset_);
}

Vec3 CameraMover::followedPosition() const {
    return object().position() - shakeOffset_;
}

void CameraMover::setShakeOffset(Vec3 displacement) {
    const Vec3 followed = followedPosition();
    shakeOffset_ = displacement;
    object().setPosition(followed + shakeOffset_);
}

void CameraMover::Shake(float seconds) {
    // Reduced motion: the view never shakes; what shook it is seen and heard as before.
    if (playerSettings(scene()).reducedMotion()) return;
    if (seconds > 0.0f) pendingShakeDuration_ += seconds;
}

Routine CameraMover::DoShake() {
    isShaking_ = true;
    // Real time, so a slowed or paused game still shakes for as long.
    const double began = scene().time().realtimeSinceStartup;
    // The displacement is a look only; it draws from the effects generator so the course stays the same
    // whatever the frame rate.
    Random& fx = scene().fxRandom();
    // Requests taken meanwhile lengthen the shake: the owed time is read again on every frame.
    while (scene().time().realtimeSinceStartup < began + pendingShakeDuration_) {
        const float x = fx.rangeFloat(-shakeReachX, shakeReachX) * wiring.Intensity;
        const float y = fx.rangeFloat(-shakeReachY, shakeReachY);
        setShakeOffset(Vec3{x, y, 0.0f});
        co_await nextFrame();
    }
    pendingShakeDuration_ = 0.0f;
    setShakeOffset(Vec3{});
    isShaking_ = false;
}

}  // namespace lv
