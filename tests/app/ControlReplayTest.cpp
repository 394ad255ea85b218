// A seeded keyboard and pad run replays exactly: from its script, and from the key and pad lines of its own flight
// record turned back into a script, which is how a recorded run is replayed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ProgramRun.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The key and pad lines of a record as script lines, each half a frame before the frame it came in.
std::string scriptOf(const std::string& record, double frameTime) {
    std::istringstream lines(record);
    std::ostringstream script;
    script.precision(9);
    for (std::string line; std::getline(lines, line);) {
        const json e = json::parse(line);
        const double t = std::max(0.0, e["t"].get<double>() - frameTime / 2);
        if (e["event"] == "key")
            script << t << " key " << (e["down"].get<bool>() ? "down " : "up ") << e["key"].get<std::string>() << "\n";
        if (e["event"] != "pad") continue;
        if (e.contains("button"))
            script << t << " pad " << (e["down"].get<bool>() ? "down " : "up ") << e["button"].get<std::string>() << "\n";
        if (e.contains("stick"))
            script << t << " pad stick " << e["stick"][0].get<double>() << " " << e["stick"][1].get<double>() << "\n";
        if (e.contains("connected")) script << t << " pad " << (e["connected"].get<bool>() ? "add" : "remove") << "\n";
    }
    return script.str();
}

TEST(ControlReplay, AKeyboardAndPadRunReplaysFromItsScriptAndFromItsOwnRecord) {
    const fs::path dir = fs::temp_directory_path() / ("lv_control_replay_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "play.txt") << "0.3 pad add\n"
                                       "0.5 pad stick 0.2 0.97\n"
                                       "0.9 pad down a\n1.0 pad up a\n1.05 pad stick 0 0\n"
                                       "2.0 key down down\n2.7 key down right\n2.8 key up right\n3.1 key up down\n"
                                       "3.2 key down space\n3.3 key up space\n"
                                       "4.2 pad stick -0.3 0.9\n4.6 pad down righttrigger\n4.7 pad up righttrigger\n"
                                       "4.75 pad stick 0 0\n5.5 key down tab\n5.6 key up tab\n6.0 pad remove\n";
    auto play = [&](const std::string& script, const std::string& name) {
        fs::remove_all(dir / "data");
        const test::ProgramRun run = test::runProgram("--headless --seed 4 --frames 420 --data-dir '" + (dir / "data").string() +
                                                      "' --script '" + script + "' --events '" + (dir / name).string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return readFile(dir / name);
    };
    const std::string first = play((dir / "play.txt").string(), "first.jsonl");
    EXPECT_EQ(play((dir / "play.txt").string(), "again.jsonl"), first);
    // The run did play: both slingshots launched by the controls, with every key and pad event in the record.
    EXPECT_GE(std::count(first.begin(), first.end(), '\n'), 40);
    EXPECT_NE(first.find("\"from\":\"start\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"from\":\"slingshot\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"event\":\"pad\",\"stick\":[0.20000000298023224,0.9700000286102295]"), std::string::npos) << first;

    std::ofstream(dir / "recorded.txt") << scriptOf(first, 1.0 / 60.0);
    EXPECT_EQ(play((dir / "recorded.txt").string(), "replayed.jsonl"), first);
    fs::remove_all(dir);
}

// In the window Escape is the game's: on the menu it quits as closing the window does; in a run it pauses, and the
// game plays on to its last frame.
TEST(ControlReplay, EscapeQuitsTheWindowFromTheMenuAndOnlyPausesARun) {
    const fs::path dir = fs::temp_directory_path() / ("lv_control_escape_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "menu.txt") << "0.2 key down escape\n";
    std::ofstream(dir / "run.txt") << "0.2 key down down\n1.2 key up down\n1.2 key down space\n1.3 key up space\n"
                                      "2.2 key down down\n2.4 key down escape\n2.5 key up escape\n2.6 key down escape\n";
    struct Case {
        const char* script;
        bool quits;
    };
    for (const Case c : {Case{"menu.txt", true}, Case{"run.txt", false}}) {
        fs::remove_all(dir / "data");
        const test::ProgramRun run =
            test::runProgram("--frames 200 --seed 4 --data-dir '" + (dir / "data").string() + "' --script '" +
                                 (dir / c.script).string() + "' --events '" + (dir / "events.jsonl").string() + "'",
                             test::Capture::Both, "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string record = readFile(dir / "events.jsonl");
        std::istringstream lines(record);
        std::uint64_t lastFrame = 0;
        for (std::string line; std::getline(lines, line);) lastFrame = json::parse(line)["frame"].get<std::uint64_t>();
        if (c.quits) {
            EXPECT_LT(lastFrame, 150u) << c.script;
        } else {
            EXPECT_NE(record.find("\"event\":\"pause\""), std::string::npos) << c.script;
            EXPECT_NE(record.find("\"event\":\"resume\""), std::string::npos) << c.script;
            EXPECT_GT(lastFrame, 180u) << "played on to the end";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lv
