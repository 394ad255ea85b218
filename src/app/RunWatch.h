// Watches an autoplayed run from the outside: the score, the catches and flights, the height, and how it ended.
#pragma once
#include <cstdint>
#include <string>

#include "app/RunRecord.h"
#include "app/SceneList.h"

namespace lv {

class BallScript;
class GameObject;
class RunState;
class Scene;
class SlingshotScript;

class RunWatch {
public:
    // Called after every frame of the run.
    void frame(Scene& scene);

    // Why the game stopped the run: the spike that holds the ball, a fall below the view, else a laser.
    static std::string causeOfStop(const GameObject& ball);

    float stillSeconds(float dt) const { return static_cast<float>(stillFrames_) * dt; }

    RunRecord record;

private:
    SceneList<BallScript> balls_;  // looked at every frame: found again only when objects come or go
    SceneList<SlingshotScript> slingshots_;
    long stillFrames_ = 0;
    bool hadStart_ = true;
    bool wasHeld_ = false;
    bool startedBefore_ = false;
    bool stoppedBefore_ = false;
    int balanceBefore_ = -1;  // the gem balance a frame ago; -1 before the first frame
    std::uint64_t holderId_ = 0;
    int flightLevel_ = -1;  // the level the flight under way was launched at; -1: none under way

    void launched(const RunState& state);
    void flightEnded(bool caught);
};

}  // namespace lv
