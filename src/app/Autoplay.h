// Autoplayed runs: whole runs played by the autoplayer, headless, each reported as it ends, then a summary.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/InputSource.h"
#include "app/Options.h"
#include "app/RunRecord.h"
#include "platform/Settings.h"

namespace lv {

class GameSession;

std::unique_ptr<InputSource> makeAutoplayer();
// --headless --autoplay: plays whole runs and prints one JSON line per run, then a summary line.
int runHeadlessAutoplay(const AppOptions& options, const Settings& settings);

struct AutoplayConfig {
    int runs = 1;
    std::uint64_t seed = 1;
    float fps = 60.0f;
    long frameLimit = 0;  // frames a run may last before it is stopped; 0: five minutes of game time
};

// Plays whole runs with the autoplayer in the session; calls onRun as each ends and onFrame with the wall-clock
// seconds of every frame.
void playAutoplayRuns(GameSession& session, const AutoplayConfig& config, const std::function<void(const RunRecord&)>& onRun,
                      const std::function<void(double)>& onFrame = {});

}  // namespace lv
