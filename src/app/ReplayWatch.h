// "Watch your best climb": the menu asks, the best replay is checked to play the same, and then it plays in place
// of the game, paced by its own frame times at 1x, 2x or 4x, with its own sounds, until it ends or the player
// touches the screen (or presses Escape or the pad's B).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/ReplayPlayer.h"

namespace lv {

class EventRecorder;
class Mixer;

class ReplayWatch {
public:
    // Where the sound comes from: the replay's mixer while one is watched, null when the game's own is heard
    // again. Told before the replay's session goes, so a sound device never pulls a mixer that is gone. True
    // when the device plays the replay's sounds; false leaves its mixer to move on with the replay's frames.
    using Hearing = std::function<bool(Mixer* replay)>;
    void setHearing(Hearing hearing) { hearing_ = std::move(hearing); }
    ~ReplayWatch() { stop(); }

    // Tells the live session's menu whether there is a best climb to watch, and takes its request: when the best
    // replay plays the same, watching begins; when it does not, the menu says why and nothing is shown.
    void poll(GameSession& live, const Settings& settings);
    bool watching() const { return player_ != nullptr; }
    // Watching, and every frame of the replay has played: its last picture stays until a touch.
    bool ended() const { return player_ && player_->finished() && afterLeft_ <= 0.0; }

    // After its last frame a replay plays on untouched for this long of its time, so that its last picture is the
    // end panel with the run's score, as the run showed it, rather than the frame of the fall.
    static constexpr double kAfterTheEnd = 2.5;
    // Starts watching a replay directly (the --replay window), speaking `language` where the run followed the
    // system's.
    void start(std::shared_ptr<const Replay> replay, const Settings& settings, int speed, Language language);

    // One frame of the screen, `dt` seconds of real time with this frame's input: the recorded frames due by
    // then are played, the last one left begun for the caller to draw; null when the watch is over (a press, or
    // the replay ended and a touch dismissed its last picture).
    Scene* beginFrame(const FrameInput& input, double dt);
    void endFrame();
    // The input the live game gets this frame: the touch that stopped the watch is the viewer's, not the game's,
    // until it lifts (a press on the menu would otherwise press what lies under it).
    FrameInput forTheGame(const FrameInput& input);

    // The replay's session while one is watched, and its recorded frames played so far (tests, the tour).
    GameSession* session() { return player_ ? &player_->session() : nullptr; }
    std::size_t played() const { return player_ ? player_->played() : 0; }

private:
    void stop();
    // Tells the game's flight record how the watch ended, once: all its frames played, or stopped by a touch.
    void tellTheEnd();

    Hearing hearing_;
    EventRecorder* recorder_ = nullptr;  // the live game's flight record, for a watch begun from its menu
    bool toldTheEnd_ = false;
    std::shared_ptr<const Replay> replay_;
    std::unique_ptr<ReplayPlayer> player_;
    int speed_ = 1;
    double owed_ = 0.0;
    double afterLeft_ = 0.0;
    bool begun_ = false;
    bool swallowing_ = false;  // the stopping touch is still down
    bool stoppedThisFrame_ = false;
    // The best replay found not to play the same, by its game and score, and what the menu says about it: asked
    // again, it is refused at once instead of being played through once more.
    std::optional<std::pair<int, int>> refused_;
    std::string refusedNotice_;
};

// What the menu says when the best climb no longer plays the same, by the likeliest cause.
std::string refusalNotice(ReplayPlayer::Cause cause);

}  // namespace lv
