// Playing a replay: the recorded frames fed to a session that starts from the recorded state.
#include "app/ReplayPlayer.h"

#include "app/Options.h"

namespace lv {

namespace {

SessionConfig replayConfig(const Replay& replay, const std::filesystem::path& events) {
    SessionConfig c;
    c.replay = &replay;
    c.eventsFile = events;
    return c;
}

}  // namespace

ReplayPlayer::ReplayPlayer(const Replay& replay, const Settings& settings, const std::filesystem::path& events)
    : replay_(replay), session_(std::make_unique<GameSession>(replayConfig(replay, events), settings)) {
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
    scene.input().setScreenSize(f.screen);
    session_->setReplayFrame(static_cast<std::uint32_t>(next_));
    session_->beginFrame(f.input, f.dt);
}

void ReplayPlayer::endFrame() {
    if (finished()) return;
    session_->endFrame();
    for (const std::uint32_t frame : replay_.outsideStops)
        if (frame == next_) session_->stopRunFromOutside();
    ++next_;
}

bool ReplayPlayer::endedAsRecorded() const {
    return finished() && stops_ == replay_.stops && lastScore_ == replay_.score && lastStopFrame_ + 1 == replay_.frames.size();
}

std::string ReplayPlayer::verdict() const {
    const std::string recorded = "score " + std::to_string(replay_.score) + " after " + std::to_string(replay_.stops) +
                                 (replay_.stops == 1 ? " stop" : " stops");
    if (endedAsRecorded())
        return "the replay ends as recorded: " + recorded + ", " + std::to_string(replay_.frames.size()) + " frames";
    std::string why;
    const std::string version = versionText().substr(8, versionText().size() - 9);  // "lumivax X\n" -> "X"
    if (replay_.gameVersion != version)
        why = "it was recorded by Lumivax " + replay_.gameVersion + ", and " + version + " plays the course differently";
    else if (replay_.platform != replayPlatform())
        why = "it was recorded on " + replay_.platform + ", whose floating point this build (" + replayPlatform() +
              ") does not reproduce exactly";
    else
        why = "the game's rules have changed since it was recorded";
    return "the replay no longer plays the same: recorded " + recorded + ", played score " + std::to_string(lastScore_) +
           " after " + std::to_string(stops_) + (stops_ == 1 ? " stop" : " stops") + "; " + why;
}

ReplayCheck checkReplay(const Replay& replay, const Settings& settings, const std::filesystem::path& events) {
    ReplayPlayer player(replay, settings, events);
    while (!player.finished()) player.step();
    return {player.endedAsRecorded(), player.verdict()};
}

}  // namespace lv
