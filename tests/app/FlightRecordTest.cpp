// The flight record of whole autoplayed runs agrees with the runs' own report lines: the same catches, launches,
// gems, score and cause of death, and samples that follow the ball.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays one set of autoplayed runs and reads two accounts of it, the program's captured output and
// its event file, each as one JSON object per line. The test folds the events, in file order, into
// one RecordedRun per "run_start", then compares the two accounts by position, so the first run
// started must match the first report line. A line that is not valid JSON, even an empty one,
// makes the parser throw and fails the test.
std::vector<json> jsonLines(std::istream& in) {
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

struct RecordedRun {
    json stop;
    std::string cause;
    int catches = 0, launches = 0, gemValue = 0;
    // Starts below any height a ball reaches, so the first sample replaces it even when its y is
    // negative.
    float highestSample = -1e9f;
    std::vector<json> samples;
};

TEST(FlightRecord, AgreesWithTheRunLinesOfAutoplayedRuns) {
    // The process id keeps test processes running at once apart; the removal below clears what an
    // earlier process with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("lv_flight_record_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const test::ProgramRun run = test::runProgram("--headless --autoplay --runs 4 --seed 7 --data-dir '" +
                                                  (dir / "data").string() + "' --events '" + events.string() + "'");
    // Checked before the output is parsed, so a failed start shows its own message and not a JSON
    // error.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& out = run.output;

    std::istringstream reportText(out);
    std::vector<json> report = jsonLines(reportText);
    ASSERT_EQ(report.size(), 5u) << out;  // four runs and the summary
    std::ifstream recordFile(events);
    const std::vector<json> record = jsonLines(recordFile);

    std::vector<RecordedRun> runs;
    for (const json& e : record) {
        ASSERT_TRUE(e.contains("t") && e.contains("frame") && e.contains("event")) << e;
        const std::string name = e["event"];
        if (name == "run_start") runs.emplace_back();
        // Events ahead of the first "run_start" belong to no run, and back() on an empty vector is
        // undefined.
        if (runs.empty()) continue;
        RecordedRun& r = runs.back();
        if (name == "catch") ++r.catches;
        if (name == "launch") ++r.launches;
        if (name == "gem") r.gemValue += e["value"].get<int>();
        if (name == "death") r.cause = e["cause"];
        // The first stop of a run fixes its score, and from then on its samples are ignored.
        if (name == "run_stop" && r.stop.is_null()) r.stop = e;
        if (name == "sample" && r.stop.is_null()) {
            r.samples.push_back(e);
            r.highestSample = std::max(r.highestSample, e["ball"][1].get<float>());
        }
    }
    // The report stops watching the fifth run's scene as it starts.
    ASSERT_GE(runs.size(), 4u);
    // Stops at four: report[4] is the summary, not a run.
    for (std::size_t i = 0; i < 4; ++i) {
        const json& line = report[i];
        const RecordedRun& r = runs[i];
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(r.catches, line["catches"].get<int>());
        EXPECT_EQ(r.launches, line["launches"].get<int>());
        EXPECT_EQ(r.gemValue, line["gems"].get<int>());
        ASSERT_FALSE(r.stop.is_null());
        EXPECT_EQ(r.stop["score"].get<int>(), line["score"].get<int>());
        EXPECT_EQ(r.cause, line["cause"].get<std::string>());
        // Samples every half second of play, none higher than the run's highest point.
        ASSERT_GE(r.samples.size(), 2u);
        EXPECT_LE(r.highestSample, line["maxHeight"].get<float>() + 0.01f);
        // Starts at 1 because each sample is compared with the one before it.
        for (std::size_t k = 1; k < r.samples.size(); ++k)
            EXPECT_NEAR(r.samples[k]["t"].get<double>() - r.samples[k - 1]["t"].get<double>(), 0.5, 0.02);
        for (const json& s : r.samples) {
            EXPECT_EQ(s["view"].size(), 2u);
            EXPECT_TRUE(s["state"] == "held" || s["state"] == "flying" || s["state"] == "dead") << s;
        }
    }
    // Reached only when no ASSERT failed, so a failing run leaves its files on disk.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lv
