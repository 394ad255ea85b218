// Keeps every run as a replay: the state it starts from, each frame's time, screen and input, what the ad network
// told it, and at each stop the file in the data dir's replays/ (the last 20 runs, and the best run ever).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

namespace lv {

class Scene;
class PrefStore;

class ReplayRecorder {
public:
    static constexpr int kRecentRuns = 20;
    static constexpr std::string_view kDirName = "replays";  // in the data dir
    static constexpr std::string_view kBestFile = "best.lvr";

    // `dir` empty: the replays are kept in memory only (a store in memory, or a data dir another copy holds).
    explicit ReplayRecorder(std::filesystem::path dir);

    // The file of a recent run: game number n goes to slot n mod 20, so the 21st run replaces the first.
    static std::string recentFile(std::int32_t game);

    // A scene is about to be built: a new run begins from the state as it is now.
    void runBegins(const Scene& scene, const PrefStore& store, std::int32_t badScore, std::int32_t dailyDay,
                   std::uint32_t carried);
    void frame(float dt, Vec2 screen, const FrameInput& input);
    void adEvent(ReplayAdEvent event);
    void adAnswer(ReplayAdAnswer::Query query, bool loaded);
    // The run stopped with this score (inside the stop's batch): its replay so far is written as the run's
    // recent replay, and as the best one when it beats the best kept. A stop after a continue rewrites both.
    void runStopped(std::int32_t score, std::int32_t game);
    // The replays stay in memory from now on (the data dir is another copy's, or cannot be written).
    void keepInMemory() { dir_.clear(); }
    // Something outside the game is about to stop the run, between this frame and the next.
    void outsideStop();

    const Replay& current() const { return run_; }
    // The best run kept, from the file at start or from this session.
    const std::optional<Replay>& best() const { return best_; }
    // What went wrong the last time a replay could not be written, or empty.
    const std::string& problem() const { return problem_; }

private:
    // The frame the game is in, counted from the run's first; the scene's build belongs to the first.
    std::uint32_t currentFrame() const { return run_.frames.empty() ? 0 : static_cast<std::uint32_t>(run_.frames.size() - 1); }

    std::filesystem::path dir_;
    Replay run_;
    bool recording_ = false;
    bool tooLong_ = false;
    bool toldTooLong_ = false;
    std::optional<Replay> best_;
    std::string problem_;
    // The ad answers as the game last heard them, and the questions of each kind asked in this frame.
    std::optional<bool> lastAnswer_[2];
    std::uint32_t calls_[2] = {0, 0};
};

}  // namespace lv
