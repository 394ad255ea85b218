// Recording runs as replays, and keeping them in a bounded space.
#include "app/ReplayRecorder.h"

#include <cstdio>
#include <system_error>

#include "platform/PrefStore.h"
#include "platform/Scene.h"

#ifndef LV_VERSION
#define LV_VERSION "unknown"
#endif

namespace lv {

namespace {

// The events that, from nothing held, hold what `held` holds.
std::vector<ControlEvent> heldAsEvents(const ControlState& held) {
    std::vector<ControlEvent> events;
    for (int k = 0; k < kKeyCount; ++k)
        if (held.held(static_cast<Key>(k))) events.push_back(ControlEvent::keyDown(static_cast<Key>(k)));
    if (!held.padConnected()) return events;
    events.push_back(ControlEvent::padAdded());
    for (int b = 0; b < kPadButtonCount; ++b)
        if (held.held(static_cast<PadButton>(b))) events.push_back(ControlEvent::padDown(static_cast<PadButton>(b)));
    if (held.stick() != Vec2{}) events.push_back(ControlEvent::padStick(held.stick()));
    return events;
}

}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (dir_.empty()) return;
    Replay best;
    std::string error;
    // A best file that cannot be read is replaced by the next best run, never trusted.
    if (std::filesystem::exists(dir_ / kBestFile) && readReplayFile(dir_ / kBestFile, best, error)) best_ = std::move(best);
}

std::string ReplayRecorder::recentFile(std::int32_t game) {
    const int slot = ((game % kRecentRuns) + kRecentRuns) % kRecentRuns;
    char name[32];
    std::snprintf(name, sizeof name, "run-%02d.lvr", slot);
    return name;
}

void ReplayRecorder::runBegins(const Scene& scene, const PrefStore& store, std::int32_t badScore, std::int32_t dailyDay,
                               std::uint32_t carried) {
    const Services& services = scene.services();
    run_ = Replay{};
    run_.gameVersion = LV_VERSION;
    run_.platform = replayPlatform();
    run_.startedAt = services.clock.now();
    run_.dailyDay = dailyDay;
    run_.badScore = badScore;
    run_.carried = carried;
    run_.random = services.random.state();
    run_.fxRandom = services.fxRandom.state();
    run_.realtime = scene.time().realtimeSinceStartup;
    run_.timeScale = scene.time().timeScale;
    run_.screen = scene.input().screenSize();
    run_.heldControls = heldAsEvents(scene.input().controls());
    run_.store = store.values();
    recording_ = true;
    tooLong_ = false;
    lastAnswer_[0].reset();
    lastAnswer_[1].reset();
    calls_[0] = calls_[1] = 0;
}

void ReplayRecorder::frame(float dt, Vec2 screen, const FrameInput& input) {
    if (!recording_) return;
    // What the scene's build heard counts as the first frame's, as a replay's build hears it then.
    if (!run_.frames.empty()) calls_[0] = calls_[1] = 0;
    if (run_.frames.size() >= kMaxReplayFrames) {
        tooLong_ = true;
        return;
    }
    run_.frames.push_back({dt, screen, input});
}

void ReplayRecorder::adEvent(ReplayAdEvent event) {
    if (!recording_) return;
    event.frame = currentFrame();
    run_.adEvents.push_back(std::move(event));
}

void ReplayRecorder::adAnswer(ReplayAdAnswer::Query query, bool loaded) {
    const auto q = static_cast<std::size_t>(query);
    const std::uint32_t call = calls_[q]++;
    if (!recording_ || lastAnswer_[q] == loaded) return;
    lastAnswer_[q] = loaded;
    run_.adAnswers.push_back({currentFrame(), call, query, loaded});
}

void ReplayRecorder::outsideStop() {
    if (recording_) run_.outsideStops.push_back(currentFrame());
}

void ReplayRecorder::runStopped(std::int32_t score, std::int32_t game) {
    if (!recording_) return;
    run_.score = score;
    run_.game = game;
    ++run_.stops;
    if (tooLong_) {
        problem_ = "the run is too long to keep as a replay";
        // Said once a launch: the player's progress is kept all the same, only this run cannot be watched again.
        if (!toldTooLong_)
            std::fprintf(stderr, "lumivax: %s (more than %zu frames); it is not kept\n", problem_.c_str(), kMaxReplayFrames);
        toldTooLong_ = true;
        return;
    }
    const bool beatsBest = !best_ || score > best_->score || (best_->game == game && score >= best_->score);
    if (dir_.empty()) {
        if (beatsBest) best_ = run_;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    std::string error;
    bool ok = writeReplayFile(dir_ / recentFile(game), run_, error);
    if (ok && beatsBest) ok = writeReplayFile(dir_ / kBestFile, run_, error);
    // The menu can watch it in this session even when the disk would not take it.
    if (beatsBest) best_ = run_;
    // Not told on stderr: the disk's trouble is the store's to tell (it does, once), and a replay lost loses no progress.
    if (ok) return;
    problem_ = error;
}

}  // namespace lv
