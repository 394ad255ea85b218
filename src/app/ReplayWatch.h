// "Watch your best climb": the menu asks, the best replay is checked to play the same, and then it plays in place
// of the game, paced by its own frame times at 1x, 2x or 4x, until it ends or the player touches the screen.
#pragma once
#include <memory>

#include "app/ReplayPlayer.h"

namespace lv {

class ReplayWatch {
public:
    // Tells the live session's menu whether there is a best climb to watch, and takes its request: when the best
    // replay plays the same, watching begins; when it does not, the menu says why and nothing is shown.
    void poll(GameSession& live, const Settings& settings);
    bool watching() const { return player_ != nullptr; }
    // Starts watching a replay directly (the --replay window); it must outlive the watch.
    void start(std::shared_ptr<const Replay> replay, const Settings& settings, int speed);

    // One frame of the screen, `dt` seconds of real time with this frame's input: the recorded frames due by
    // then are played, the last one left begun for the caller to draw; null when the watch is over (a press, or
    // the replay ended and a touch dismissed its last picture).
    Scene* beginFrame(const FrameInput& input, double dt);
    void endFrame();

private:
    std::shared_ptr<const Replay> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    int speed_ = 1;
    double owed_ = 0.0;
    bool begun_ = false;
};

}  // namespace lv
