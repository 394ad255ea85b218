// The phone's buzzes and its screen's wake as a played game asks for them: a buzz with every catch, death and
// refused purchase, and the screen held on exactly while a run is under way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "platform/EventRecorder.h"
#include "platform/ScreenWake.h"
#include "platform/Vibrator.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(PhoneFeel, TheScreenWakeHearsOnlyChangesAndABuzzNeedsALength) {
    RecordingScreenWake wake;
    for (const bool on : {false, true, true, false, false, true}) wake.keepAwake(on);
    EXPECT_EQ(wake.changes(), 3);
    EXPECT_TRUE(wake.kept());

    RecordingVibrator vibrator;
    EXPECT_FALSE(vibrator.vibrate(0, "catch"));
    EXPECT_FALSE(vibrator.vibrate(-5, "catch"));
    EXPECT_EQ(vibrator.buzzes(), 0);
    vibrator.vibrate(25, "refused");
    EXPECT_EQ(vibrator.buzzes(), 1);
    EXPECT_EQ(vibrator.lastMilliseconds(), 25);
}

// Whole runs of the spending autoplayer (it shops, is refused, continues and dies), read from the flight record.
TEST(PhoneFeel, EveryCatchDeathAndRefusalBuzzesAndTheScreenStaysOnOnlyWhileARunIsPlayed) {
    const fs::path dir = fs::temp_directory_path() / ("lv_phone_feel_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const test::ProgramRun run = test::runProgram("--headless --autoplay --autoplay-spend --runs 12 --seed 3 --data-dir '" +
                                                  (dir / "data").string() + "' --events '" + events.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Per frame: what happened, and the buzzes asked.
    std::map<long, std::map<std::string, int>> happened, buzzed;
    std::map<std::string, int> lengths;
    int catches = 0, deaths = 0, refusals = 0, wakes = 0, sleeps = 0;
    bool awake = false, runStarted = false, caughtThisRun = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        const std::string name = e["event"];
        const long frame = e["frame"];
        if (name == "catch" || name == "death" || name == "refused") ++happened[frame][name];
        if (name == "catch") ++catches, caughtThisRun = true;
        if (name == "death") ++deaths;
        if (name == "refused") ++refusals;
        if (name == "vibrate") {
            ++buzzed[frame][e["why"]];
            lengths[e["why"]] = e["ms"];
        }
        if (name == "run_start") {
            EXPECT_FALSE(awake) << "the screen was held on into a new run's menu, frame " << frame;
            runStarted = true;
            caughtThisRun = false;
        }
        if (name == "screen_wake") {
            const bool on = e["on"];
            EXPECT_NE(on, awake) << "a screen_wake that changes nothing, frame " << frame;
            if (on) {
                ++wakes;
                EXPECT_TRUE(runStarted && caughtThisRun) << "held on before the run's first catch, frame " << frame;
            } else {
                ++sleeps;
            }
            awake = on;
        }
        if (name == "run_stop") caughtThisRun = false;
    }
    ASSERT_GT(catches, 8);
    ASSERT_GE(deaths, 8);
    EXPECT_GT(refusals, 0) << "the spending autoplayer was never refused: the refusal's buzz went untested";
    for (const auto& [frame, what] : happened)
        for (const auto& [name, count] : what) {
            // A paid continue refused buzzes too, without a "refused" record: at least as many, never fewer.
            if (name == "refused")
                EXPECT_GE(buzzed[frame][name], count) << name << " at frame " << frame;
            else
                EXPECT_EQ(buzzed[frame][name], count) << name << " at frame " << frame;
        }
    EXPECT_EQ(lengths["catch"], 12);
    EXPECT_EQ(lengths["death"], 45);
    EXPECT_EQ(lengths["refused"], 25);
    EXPECT_GE(wakes, 8);
    EXPECT_GE(sleeps, wakes - 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lv
