// Plays a recorded run again, frame by frame, in a session of its own, and tells whether it ended as it did.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/ReplayFile.h"

namespace lv {

class ReplayPlayer {
public:
    // `replay` must outlive the player; `events`: where its flight record goes (empty: nowhere). A run that
    // followed the system's language speaks `language` (the viewer's game's).
    ReplayPlayer(const Replay& replay, const Settings& settings, const std::filesystem::path& events = {},
                 Language language = Language::English);

    GameSession& session() { return *session_; }
    const Replay& replay() const { return replay_; }
    bool finished() const { return next_ >= replay_.frames.size(); }
    // Frames played so far.
    std::size_t played() const { return next_; }
    // The next recorded frame: its screen, its ad events and its input. Draw between the two halves.
    void beginFrame();
    // Past its last frame: one more frame of `dt` with no input, the game going on by itself as it did after the
    // run's last stop (the end panel counting the score up). Draw between it and endFrame().
    void beginFrameAfterTheEnd(float dt);
    void endFrame();
    void step() {
        beginFrame();
        endFrame();
    }
    // Once finished: it stopped as often as the recorded run, last in the last frame, with the recorded score.
    bool endedAsRecorded() const;
    // Why a replay that did not end as recorded can have played differently: the likeliest cause first.
    enum class Cause { None, Version, Platform, Rules };
    Cause cause() const;
    // One line saying how it ended, and when it did not end as recorded, why that can be.
    std::string verdict() const;

private:
    const Replay& replay_;
    std::unique_ptr<GameSession> session_;
    std::size_t next_ = 0;
    int stops_ = 0;
    int lastScore_ = 0;
    std::size_t lastStopFrame_ = 0;
    bool afterTheEnd_ = false;  // a frame past the last has begun
};

// This build's version, as replays name it.
std::string replayVersion();

// Plays the whole replay headless and says how it ended.
struct ReplayCheck {
    bool same = false;
    std::string message;
    ReplayPlayer::Cause cause = ReplayPlayer::Cause::None;
};
ReplayCheck checkReplay(const Replay& replay, const Settings& settings, const std::filesystem::path& events = {},
                        Language language = Language::English);

}  // namespace lv
