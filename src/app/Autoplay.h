// Autoplayed runs: whole runs played by the autoplayer, headless, each reported as it ends, then a summary.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/InputSource.h"
#include "app/Options.h"
#include "app/RunRecord.h"
#include "platform/Settings.h"

namespace lv {

class GameSession;

// The autoplayer, with a person's aiming error for `skill` (0 to 1) drawn from `seed`; a spending one also pays
// for continues and uses stocked power-ups.
std::unique_ptr<InputSource> makeAutoplayer(float skill = 0.8f, std::uint64_t seed = 1, bool spend = false);
// --headless --autoplay: plays whole runs and prints one JSON line per run, then a summary line.
int runHeadlessAutoplay(const AppOptions& options, const Settings& settings);

struct AutoplayConfig {
    int runs = 1;
    std::uint64_t seed = 1;
    float fps = 60.0f;
    long frameLimit = 0;  // frames a run may last before it is stopped; 0: five minutes of game time
    float skill = 0.8f;
    bool spend = false;                    // the autoplayer spends, and the run lines carry what it spent
    AutoplayCoverage* coverage = nullptr;  // if set, what the autoplayer reached, filled in at the end
    AutoplayHabits habits{};               // a spending player's: how often it changes settings, plays by keys or pad
    // Every run starts at this level index (0 to 5): its height band is held there from the run's first frame
    // until the climb raises it past, so the course ahead is rolled at that level. The first course step and the
    // starting slingshots are made before it is set.
    int startLevel = 0;
};

// The summary of what a spending autoplayer reached: screens, buttons (shown and pressed) and recorder events
// (every kind the game records), as one JSON line.
std::string coverageJson(const AutoplayCoverage& coverage, const std::map<std::string, long, std::less<>>& events);

// The catches of the runs: median and the 10th and 90th percentiles (nearest rank).
struct CatchSpread {
    double median = 0.0;
    double p10 = 0.0;
    double p90 = 0.0;
};
CatchSpread catchSpread(std::vector<int> catches);

// Plays whole runs with the autoplayer in the session; calls onRun as each ends and onFrame with the wall-clock
// seconds of every frame.
void playAutoplayRuns(GameSession& session, const AutoplayConfig& config, const std::function<void(const RunRecord&)>& onRun,
                      const std::function<void(double)>& onFrame = {});

}  // namespace lv
