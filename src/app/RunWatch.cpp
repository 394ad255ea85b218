// The autoplay report's view of a run: counts catches, flights and gems as they happen, and names the end.
#include "app/RunWatch.h"

#include <algorithm>

#include "app/Autoplayer.h"
#include "course/CameraMover.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

void RunWatch::frame(Scene& scene) {
    ++record.frames;
    BallScript* ball = scene.find<BallScript>();
    if (!ball || !ball->rb) return;
    GameObject& o = ball->object();
    record.maxHeight = std::max(record.maxHeight, o.position().y);

    const bool hasStart = o.get<StartingSlingshot>() != nullptr;
    const bool resting = !hasStart && !BallScript::inSlingshot && !BallScript::stop && ball->rb->velocity().length() < 0.05f;
    stillFrames_ = resting ? stillFrames_ + 1 : 0;
    if (hadStart_ && !hasStart) ++record.launches;
    hadStart_ = hasStart;

    int catchValue = 0;
    if (SlingshotScript* holder = holderOf(scene, ball->rb); holder && !holder->isSafety) {
        if (holder->object().id() != holderId_) {
            holderId_ = holder->object().id();
            ++record.catches;
            if (startedBefore_) catchValue = BallScript::doubleCoins;
        }
    }
    if (wasHeld_ && !BallScript::inSlingshot && !hasStart && !BallScript::stop) ++record.launches;
    wasHeld_ = BallScript::inSlingshot;

    if (!BallScript::stop) {
        const int delta = BallScript::score - record.score;
        if (delta > 0) record.gems += std::max(0, delta - catchValue);
        record.score = BallScript::score;
    } else if (record.cause.empty()) {
        record.score = BallScript::score;
        record.cause = causeOfStop(o);
    }
    startedBefore_ = BallScript::started;
}

std::string RunWatch::causeOfStop(const GameObject& ball) {
    if (ball.parent() && ball.parent()->compareTag("Spike")) return "spike";
    const float bottom = CameraMover::cameraPos.y - CameraMover::cameraHeight / 2.0f - 1.0f;
    if (ball.position().y < bottom) return "fall";
    return "laser";
}

}  // namespace lv
