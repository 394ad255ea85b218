// The autoplay report's view of a run: counts catches, flights and gems as they happen, and names the end.
#include "app/RunWatch.h"

#include <algorithm>

#include "app/Autoplayer.h"
#include "course/CameraMover.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

void RunWatch::frame(Scene& scene) {
    ++record.frames;
    const RunState& state = runState(scene);
    BallScript* ball = balls_.first(scene);
    if (!ball || !ball->wiring.rb) return;
    GameObject& o = ball->object();
    record.maxHeight = std::max(record.maxHeight, o.position().y);

    const bool hasStart = o.get<StartingSlingshot>() != nullptr;
    const bool resting =
        !hasStart && !state.hold().inSlingshot() && !state.ball().stop && ball->wiring.rb->velocity().length() < 0.05f;
    stillFrames_ = resting ? stillFrames_ + 1 : 0;
    if (hadStart_ && !hasStart) launched(state);
    hadStart_ = hasStart;

    int catchValue = 0;
    if (SlingshotScript* holder = holderOf(slingshots_.active(scene), ball->wiring.rb); holder && !holder->wiring.isSafety) {
        if (holder->object().id() != holderId_) {
            holderId_ = holder->object().id();
            ++record.catches;
            flightEnded(true);
            if (startedBefore_) catchValue = state.powerUps().doubleCoins;
        }
    }
    if (wasHeld_ && !state.hold().inSlingshot() && !hasStart && !state.ball().stop) launched(state);
    wasHeld_ = state.hold().inSlingshot();

    if (!state.ball().stop) {
        const int delta = state.ball().score - record.score;
        if (delta > 0) record.gems += std::max(0, delta - catchValue);
        record.score = state.ball().score;
    } else if (record.cause.empty()) {
        record.score = state.ball().score;
        // A death names itself; a stop without one (an overlong run stopped from outside) is read from the ball.
        record.cause = state.ball().dead && !ball->deathCause().empty() ? std::string(ball->deathCause()) : causeOfStop(o);
        record.endLevel = state.gameUI().levelIndex();
        flightEnded(false);
    }
    startedBefore_ = state.ball().started;

    // The balance only falls when gems are paid (a continue, a purchase); the gems of a run raise it at the stop.
    const int balance = state.wallet().balance();
    if (balanceBefore_ > balance) record.gemsSpent += balanceBefore_ - balance;
    balanceBefore_ = balance;
    // A stopped run playing on again was continued: its end is the next stop's.
    if (stoppedBefore_ && !state.ball().stop) {
        ++record.continues;
        if (record.cause != "timeout" && record.cause != "limit") record.cause.clear();
    }
    stoppedBefore_ = state.ball().stop;
}

void RunWatch::launched(const RunState& state) {
    ++record.launches;
    // A flight still under way at a new launch ended without a catch (the safety net threw the ball back).
    flightEnded(false);
    flightLevel_ = std::clamp(state.gameUI().levelIndex(), 0, RunRecord::kLevels - 1);
    ++record.flightsAt[flightLevel_];
}

void RunWatch::flightEnded(bool caught) {
    if (flightLevel_ < 0) return;
    if (!caught) ++record.lostAt[flightLevel_];
    flightLevel_ = -1;
}

std::string RunWatch::causeOfStop(const GameObject& ball) {
    if (ball.parent() && ball.parent()->compareTag(tags::Spike)) return "spike";
    const CameraShared& view = runState(ball.scene()).camera();
    const float bottom = view.cameraPos.y - view.cameraHeight / 2.0f - 1.0f;
    if (ball.position().y < bottom) return "fall";
    return "laser";
}

}  // namespace lv
