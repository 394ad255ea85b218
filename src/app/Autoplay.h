// The autoplayer: a player that acts only through touches, as a finger would.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/InputSource.h"
#include "app/Options.h"

namespace lv {

class GameSession;

std::unique_ptr<InputSource> makeAutoplayer();
// --headless --autoplay: plays whole runs and prints one JSON line per run, then a summary line.
int runHeadlessAutoplay(const AppOptions& options);

// One whole run, from the scene load to the touch that ends it.
struct RunRecord {
    int run = 0;
    std::uint64_t seed = 0;
    int score = 0;
    int catches = 0;   // course slingshots that caught the ball, the run's first catch included
    int launches = 0;  // flights: every launch, and every drop out of a slingshot
    int gems = 0;      // the value of the gems collected
    float maxHeight = 0.0f;
    std::string cause;  // "fall", "spike", "laser", or "timeout" for a run stopped by the frame limit
    long frames = 0;
};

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

std::string runJson(const RunRecord& r);

}  // namespace lv
