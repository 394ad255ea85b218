// The widget map as a tester uses it: run the program with a script of touches, read --dump-ui, and find the
// screen the touches led to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// Runs the program headless on a script of touches and checks the widgets it reports. dumpAfter
// writes the script, runs the program and parses what it prints; widget then finds an entry by
// name, and contains compares an entry's rectangle with a touch position. The pointers widget
// returns lead into the parsed dump, so that dump has to outlive them. Each run starts from an
// emptied directory, so the three dumps in the test share no saved data and differ only by script
// and frame count.
nlohmann::json dumpAfter(const std::string& script, int frames) {
    const fs::path dir = fs::temp_directory_path() / ("lv_uidump_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "touches.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(scriptFile) << script;
    const std::string out = test::runProgram("--headless --dump-ui --frames " + std::to_string(frames) + " --data-dir " +
                                                 (dir / "data").string() + " --script " + scriptFile.string(),
                                             test::Capture::Stdout, "timeout 60")
                                .output;
    fs::remove_all(dir);
    // With exceptions off, unreadable output gives a discarded value instead of a throw, so the
    // test's is_object check can report it.
    return nlohmann::json::parse(out, nullptr, false);
}

// Returns the first entry with that name, or null if there is none. The dump must hold "widgets",
// since indexing a const value cannot add a missing key.
const nlohmann::json* widget(const nlohmann::json& dump, const std::string& name) {
    for (const auto& w : dump["widgets"])
        if (w["name"] == name) return &w;
    return nullptr;
}

bool contains(const nlohmann::json& rect, double x, double y) {
    const double left = rect[0], top = rect[1], w = rect[2], h = rect[3];
    return x >= left && x <= left + w && y >= top && y <= top + h;
}

// A straight launch into the slingshot above the start, a tap while it cannot be grabbed yet (which puts the
// menu away), then a press on the pause button.
constexpr double kPauseX = 0.885, kPauseY = 0.071;
// The last line repeats kPauseX and kPauseY as text, so a change to one needs the same change in
// the other.
const std::string kToThePanel =
    "0.5 down 0.5 0.86\n0.6 move 0.5 0.90\n0.7 move 0.5 0.95\n0.8 move 0.5 0.99\n1.0 up 0.5 0.99\n"
    "1.3 down 0.9 0.62\n1.34 up 0.9 0.62\n"
    "2.5 down 0.885 0.071\n2.55 up 0.885 0.071\n";

TEST(UiDump, ThePauseButtonPressedByAScriptOpensThePausePanel) {
    const nlohmann::json before = dumpAfter("2.5 down 0.5 0.5\n", 100);
    ASSERT_TRUE(before.is_object()) << "the dump is JSON";
    EXPECT_EQ(widget(before, "Pause Button"), nullptr) << "no in-game screen before the run has started";

    // Cuts the script at the first "2.5", which begins the pause press, so the launch and the tap
    // remain. An earlier "2.5" in the script would cut it too soon.
    const nlohmann::json playing = dumpAfter(kToThePanel.substr(0, kToThePanel.find("2.5")), 150);
    const nlohmann::json* pause = widget(playing, "Pause Button");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ((*pause)["kind"], "button");
    EXPECT_TRUE((*pause)["interactive"]);
    EXPECT_TRUE(contains((*pause)["rect"], kPauseX, kPauseY)) << "the script presses where the map says it is";
    EXPECT_EQ(widget(playing, "Pause Panel"), nullptr);

    const nlohmann::json paused = dumpAfter(kToThePanel, 200);
    const nlohmann::json* panel = widget(paused, "Pause Panel");
    ASSERT_NE(panel, nullptr) << paused.dump();
    EXPECT_EQ((*panel)["kind"], "image");
    const nlohmann::json* resume = widget(paused, "Resume Button");
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE((*resume)["interactive"]);
    EXPECT_EQ((*resume)["text"], "RESUME");
    // The covered button stays listed in the dump; what changes is its interactive flag.
    EXPECT_FALSE((*widget(paused, "Pause Button"))["interactive"]) << "the panel's backdrop covers it";
    const nlohmann::json* aimer = widget(paused, "AIMER Stock");
    ASSERT_NE(aimer, nullptr);
    EXPECT_EQ((*aimer)["text"], "X 0");
}

}  // namespace
}  // namespace lv
