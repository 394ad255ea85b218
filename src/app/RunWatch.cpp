// The autoplay report's view of a run: counts catches, flights and gems as they happen, and names the end.
#include "app/RunWatch.h"

#include <algorithm>

#include "app/Autoplayer.h"
#include "course/CameraMover.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/ClassWide.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

void RunWatch::frame(Scene& scene) {
    ++record.frames;
    BallScript* ball = balls_.first(scene);
    if (!ball || !ball->rb) return;
    GameObject& o = ball->object();
    record.maxHeight = std::max(record.maxHeight, o.position().y);

    const bool hasStart = o.get<StartingSlingshot>() != nullptr;
    const bool resting =
        !hasStart && !classWide.ball.inSlingshot && !classWide.ball.stop && ball->rb->velocity().length() < 0.05f;
    stillFrames_ = resting ? stillFrames_ + 1 : 0;
    if (hadStart_ && !hasStart) launched();
    hadStart_ = hasStart;

    int catchValue = 0;
    if (SlingshotScript* holder = holderOf(slingshots_.active(scene), ball->rb); holder && !holder->isSafety) {
        if (holder->object().id() != holderId_) {
            holderId_ = holder->object().id();
            ++record.catches;
            flightEnded(true);
            if (startedBefore_) catchValue = classWide.ball.doubleCoins;
        }
    }
    if (wasHeld_ && !classWide.ball.inSlingshot && !hasStart && !classWide.ball.stop) launched();
    wasHeld_ = classWide.ball.inSlingshot;

    if (!classWide.ball.stop) {
        const int delta = classWide.ball.score - record.score;
        if (delta > 0) record.gems += std::max(0, delta - catchValue);
        record.score = classWide.ball.score;
    } else if (record.cause.empty()) {
        record.score = classWide.ball.score;
        // A death names itself; a stop without one (an overlong run stopped from outside) is read from the ball.
        record.cause = classWide.ball.dead && !ball->deathCause.empty() ? std::string(ball->deathCause) : causeOfStop(o);
        record.endLevel = classWide.gameUI.levelIndex();
        flightEnded(false);
    }
    startedBefore_ = classWide.ball.started;

    // The balance only falls when gems are paid (a continue, a purchase); the gems of a run raise it at the stop.
    const int balance = classWide.ball.currentScore;
    if (balanceBefore_ > balance) record.gemsSpent += balanceBefore_ - balance;
    balanceBefore_ = balance;
    // A stopped run playing on again was continued: its end is the next stop's.
    if (stoppedBefore_ && !classWide.ball.stop) {
        ++record.continues;
        if (record.cause != "timeout") record.cause.clear();
    }
    stoppedBefore_ = classWide.ball.stop;
}

void RunWatch::launched() {
    ++record.launches;
    // A flight still under way at a new launch ended without a catch (the safety net threw the ball back).
    flightEnded(false);
    flightLevel_ = std::clamp(classWide.gameUI.levelIndex(), 0, RunRecord::kLevels - 1);
    ++record.flightsAt[flightLevel_];
}

void RunWatch::flightEnded(bool caught) {
    if (flightLevel_ < 0) return;
    if (!caught) ++record.lostAt[flightLevel_];
    flightLevel_ = -1;
}

std::string RunWatch::causeOfStop(const GameObject& ball) {
    if (ball.parent() && ball.parent()->compareTag(tags::Spike)) return "spike";
    const float bottom = classWide.camera.cameraPos.y - classWide.camera.cameraHeight / 2.0f - 1.0f;
    if (ball.position().y < bottom) return "fall";
    return "laser";
}

}  // namespace lv
