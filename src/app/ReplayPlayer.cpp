// Playing a replay: the recorded frames fed to a session that starts from the recorded state.
#include "app/ReplayPlayer.h"

#include "app/Options.h"

namespace lv {

namespace {

SessionConfig replayConfig(const Replay& replay, const std::filesystem::path& events, Language language) {
    SessionConfig c;
    // The session gets the address, not a copy, so the caller's replay has to stay in place for as
    // long as the session runs.
    c.replay = &replay;
    c.eventsFile = events;
    c.systemLanguage = language;
    return c;
}

}  // namespace

ReplayPlayer::ReplayPlayer(const Replay& replay, const Settings& settings, const std::filesystem::path& events, Language language)
    : replay_(replay), session_(std::make_unique<GameSession>(replayConfig(replay, events, language), settings)) {
    // Each stop overwrites the score and frame of the one before, so after a run with continues
    // the last stop's values remain. next_ still counts the frame being played here, because
    // endFrame() moves it on only after the session has finished the frame.
    session_->state().onStop = [this](int score) {
        ++stops_;
        lastScore_ = score;
        lastStopFrame_ = next_;
    };
}

void ReplayPlayer::beginFrame() {
    if (finished()) return;
    const ReplayFrame& f = replay_.frames[next_];
    Scene& scene = session_->scene();
    // The size goes in before the input, whose touches are pixels of it.
    scene.input().setScreenSize(f.screen);
    session_->setReplayFrame(static_cast<std::uint32_t>(next_));
    session_->beginFrame(f.input, f.dt);
}

void ReplayPlayer::beginFrameAfterTheEnd(float dt) {
    if (!finished() || afterTheEnd_) return;
    session_->setReplayFrame(static_cast<std::uint32_t>(replay_.frames.size()));
    session_->beginFrame(FrameInput{}, dt);
    // Makes endFrame() close this frame without moving next_, and a second call before that does
    // nothing.
    afterTheEnd_ = true;
}

void ReplayPlayer::endFrame() {
    if (afterTheEnd_) {
        session_->endFrame();
        afterTheEnd_ = false;
        return;
    }
    if (finished()) return;
    session_->endFrame();
    // Compared before next_ moves on, so a stop recorded for frame 7 comes after frame 7 has ended
    // and counts as frame 7's.
    for (const std::uint32_t frame : replay_.outsideStops)
        if (frame == next_) session_->stopRunFromOutside();
    ++next_;
}

bool ReplayPlayer::endedAsRecorded() const {
    // With 300 frames the last stop must fall in frame 299. A replay without frames never passes,
    // since 0 + 1 is not 0.
    return finished() && stops_ == replay_.stops && lastScore_ == replay_.score && lastStopFrame_ + 1 == replay_.frames.size();
}

std::string replayVersion() {
    // Drops the 8 characters of "lumivax " and the newline, 9 in all: "lumivax 1.4\n" has 12,
    // which leaves 3, "1.4".
    return versionText().substr(8, versionText().size() - 9);  // "lumivax X\n" -> "X"
}

ReplayPlayer::Cause ReplayPlayer::cause() const {
    // The first difference found wins: a replay of another version and another platform reports
    // Version. Before the last frame has played this is never None.
    if (endedAsRecorded()) return Cause::None;
    if (replay_.gameVersion != replayVersion()) return Cause::Version;
    if (replay_.platform != replayPlatform()) return Cause::Platform;
    return Cause::Rules;
}

std::string ReplayPlayer::verdict() const {
    const std::string recorded = "score " + std::to_string(replay_.score) + " after " + std::to_string(replay_.stops) +
                                 (replay_.stops == 1 ? " stop" : " stops");
    std::string why;
    switch (cause()) {
        case Cause::None:
            return "the replay ends as recorded: " + recorded + ", " + std::to_string(replay_.frames.size()) + " frames";
        case Cause::Version:
            why = "it was recorded by Lumivax " + replay_.gameVersion + ", and " + replayVersion() +
                  " plays the course differently";
            break;
        case Cause::Platform:
            why = "it was recorded on " + replay_.platform + ", whose floating point this build (" + replayPlatform() +
                  ") does not reproduce exactly";
            break;
        case Cause::Rules:
            why = "the game's rules have changed since it was recorded";
            break;
    }
    return "the replay no longer plays the same: recorded " + recorded + ", played score " + std::to_string(lastScore_) +
           " after " + std::to_string(stops_) + (stops_ == 1 ? " stop" : " stops") + "; " + why;
}

ReplayCheck checkReplay(const Replay& replay, const Settings& settings, const std::filesystem::path& events, Language language) {
    // Without frames the loop is skipped and the check reports a mismatch.
    ReplayPlayer player(replay, settings, events, language);
    while (!player.finished()) player.step();
    return {player.endedAsRecorded(), player.verdict(), player.cause()};
}

}  // namespace lv
