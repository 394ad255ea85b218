// The hazard roll of a course slingshot and the sideways motion of a moving one.
#include "course/ObjectSpawner.h"

#include "hazards/BombScript.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"

namespace lv {

ObjectSpawner::Kind ObjectSpawner::outcome(int r, int level, bool canMove) {
    const auto L = static_cast<std::size_t>(level);
    if (r < BombProbs[L]) return Kind::Bomb;
    // A slingshot that may not move falls through to the spike test.
    if (r < MovingProbs[L] && canMove) return Kind::Moving;
    if (r < SpikeProbs[L]) return Kind::OrbitingSpike;
    return Kind::Plain;
}

void ObjectSpawner::start() {
    if (!wiring.active) return;
    Random& random = courseDice(scene(), object());
    spawnChoice_ = random.rangeInt(0, rollLimit);
    height_ = runState(scene()).gameUI().levelIndex();
    // Slingshots made before the run's first catch (the ones the run opens with) stay plain.
    if (runState(scene()).ball().started) {
        made_ = outcome(spawnChoice_, height_, wiring.canMove);
        switch (made_) {
            case Kind::Bomb:
                AddBomb();
                break;
            case Kind::Moving:
                moving_ = true;
                break;
            case Kind::OrbitingSpike:
                AddSpike();
                break;
            case Kind::Plain:
                break;
        }
    }
    slingshotRb_ = object().body();
    const auto L = static_cast<std::size_t>(height_);
    slingshotSpeed_ = random.rangeInt(speedMin[L], speedMax[L]);
    direction_ = random.rangeInt(0, 2) == 0 ? -1 : 1;
    if (moving_) checkWired(slingshotRb_, "ObjectSpawner", "the slingshot's body", scene().log());
}

void ObjectSpawner::fixedUpdate() {
    if (!moving_ || !slingshotRb_) return;
    const float step = scene().time().fixedDeltaTime;
    slingshotRb_->setVelocity({static_cast<float>(direction_ * slingshotSpeed_) * step, 0.0f});
    // The velocity is set before the limits are tested: a slingshot past a limit starts back on the next tick.
    const float x = object().position().x;
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    if (x > half - sideLimit) direction_ = -1;
    if (x < sideLimit - half) direction_ = 1;
}

void ObjectSpawner::slideForTests(int speed, int direction) {
    slingshotRb_ = object().body();
    moving_ = true;
    slingshotSpeed_ = speed;
    direction_ = direction;
}

void ObjectSpawner::stop() {
    if (!wiring.canMove) return;
    moving_ = false;
    if (slingshotRb_) slingshotRb_->setVelocity({0.0f, 0.0f});
}

void ObjectSpawner::AddBomb() {
    auto& fuse = object().add<BombScript>();
    if (!checkWired(wiring.bomb, "ObjectSpawner", "bomb", scene().log())) return;
    std::size_t i = 0;
    for (GameObject* arm : {wiring.ArmLeft, wiring.ArmRight}) {
        if (checkWired(arm, "ObjectSpawner", i == 0 ? "ArmLeft" : "ArmRight", scene().log()))
            Flash_[i] = &scene().spawn(*wiring.bomb, arm->position(), arm->rotation(), arm);
        ++i;
    }
    fuse.wiring.Flash = Flash_;
}

void ObjectSpawner::AddSpike() {
    if (!checkWired(wiring.OrbitingSpike, "ObjectSpawner", "OrbitingSpike", scene().log())) return;
    spikePos_ = scene().spawn(*wiring.OrbitingSpike, object().position(), object().rotation()).id();
    runState(scene()).daily().course.layWith(object(), spikePos_);
    startRoutine(ParentDelay());
}

Routine ObjectSpawner::ParentDelay() {
    co_await waitSeconds(parentDelaySeconds);
    // The spike may have gone meanwhile (a shielded ball breaks spikes).
    if (GameObject* spike = scene().resolve(spikePos_)) {
        spike->setParent(&object());
        spike->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

}  // namespace lv
