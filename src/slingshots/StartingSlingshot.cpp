// The starting slingshot's grab, pull, release and launch, driven by the primary pointer.
#include "slingshots/StartingSlingshot.h"

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "shared/PointerOverUi.h"
#include "shared/RunState.h"

namespace lv {

void StartingSlingshot::start() {
    spring_ = object().get<SpringJoint>();
    // What the ball's template sets is checked once here; a starting slingshot missing any of it does nothing.
    Log& log = scene().log();
    const bool wired =
        checkWired(wiring, "StartingSlingshot", log) && checkWired(spring_, "StartingSlingshot", "the ball's spring", log);
    if (!wired) {
        setEnabled(false);
        return;
    }
    leftCatapultToProjectile_ = {wiring.catapultLineBack->object().position(), Vec3{}};
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) line->setPoint(0, line->object().position());
    aimBandAtBall();
    runState(scene()).startingSlingshot(StartingSlingshotKey{}).shot = false;
    // Its connected body and distance stay as the ball's template sets them.
    spring_->frequency = freq;
}

void StartingSlingshot::fixedUpdate() {
    Scene& s = scene();
    const PointerState& pointer = s.input().pointer();

    // A press after a release grabs the ball again while its launch is still pending.
    if (pointer.pressedThisFrame && !IsPointerOverUIObject(s)) {
        pull_.grab();
        // Held, the ball goes where the finger puts it and nowhere else: a kinematic body would carry the spring's
        // speed on through every step, off the finger (and off the arc drawn from it).
        wiring.rb->setVelocity(Vec2{});
        wiring.rb->setKinematic(true);
        if (wiring.Stretch) wiring.Stretch->play();
    }
    if (pointer.releasedThisFrame && !IsPointerOverUIObject(s)) {
        pull_.release(distance(wiring.rb->position(), wiring.hook->position()));
        if (wiring.Stretch) wiring.Stretch->stop();
        wiring.rb->setKinematic(false);
    }

    aimBandAtBall();

    if (pull_.pressed())
        if (const Camera* camera = s.mainCamera())
            wiring.rb->setPosition(
                pull_.clamp(wiring.hook->position(), camera->screenToWorld(pointer.position), fingerPullSensitivity(s)));

    // The spring has thrown the ball past the anchor: it flies on with the last tick's, greatest, velocity.
    if (const std::optional<Vec2> launch = pull_.tick(wiring.rb->velocity())) {
        s.recorder().record("launch", [&] {
            return nlohmann::json{{"from", "start"}, {"pullLength", pull_.length()}, {"speed", launch->length()}};
        });
        runState(scene()).startingSlingshot(StartingSlingshotKey{}).shot = true;
        wiring.rb->setVelocity(*launch);
        spring_->setEnabled(false);
        wiring.catapultLineFront->setEnabled(false);
        wiring.catapultLineBack->setEnabled(false);
        runState(scene()).hold().letGo();
        object().removeComponent(*this);
    }
}

void StartingSlingshot::aimBandAtBall() {
    const Vec2 ball = wiring.rb->position();
    const Vec3 origin = leftCatapultToProjectile_.origin;
    const Vec3 towardBall{ball.x - origin.x, ball.y - origin.y, 0.0f};
    const float length = towardBall.length();
    leftCatapultToProjectile_.direction = length > 0.0f ? towardBall * (1.0f / length) : Vec3{};
    // The band's end at the ball, at the depth of the back line.
    const Vec3 end = leftCatapultToProjectile_.getPoint(length);
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) line->setPoint(1, end);
}

}  // namespace lv
