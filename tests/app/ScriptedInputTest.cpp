// Scripted touches: the file format's mistakes are named with their line, and a script replays as a finger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/GameSession.h"
#include "app/ScriptedInput.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "shared/RunState.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {
namespace {

// The process id and a running counter go into the name, so neither test processes running side by
// side nor two calls in one test write over each other's file. The caller removes the file;
// nothing here does.
std::string writeScript(const std::string& text) {
    static int n = 0;
    const auto path =
        std::filesystem::temp_directory_path() / ("lv_script_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".txt");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed to loadScript.
    std::ofstream(path) << text;
    return path.string();
}

TEST(ScriptedInput, MistakesAreNamedWithTheirLine) {
    struct Case {
        const char* text;
        const char* expected;  // in the message, after "path:"
    };
    const Case cases[] = {
        {"0.1 down 0.5 0.5\n0.2 tap 0.5 0.5\n", ":2: unknown verb \"tap\""},
        {"# a comment\n\nabc down 0.5 0.5\n", ":3: bad time \"abc\""},
        {"0.1 down 0.5x 0.5\n", ":1: bad x \"0.5x\""},
        {"0.1 down 0.5 nan\n", ":1: bad y \"nan\""},
        {"0.5 down 0.5 0.5\n0.4 up 0.5 0.5\n", ":2: the time 0.4 goes back"},
        {"0.1 down 1.5 0.5\n", ":1: x 1.5 is outside the screen"},
        {"0.1 move 0.5 -0.1\n", ":1: y -0.1 is outside the screen"},
        {"0.1 down 0.5\n", ":1: \"down\" needs an x and a y"},
        {"0.1 down 0.5 0.5 0.7\n", ":1: \"down\" needs an x and a y"},
        {"0.1\n", ":1: a time needs a verb"},
        {"-1 down 0.5 0.5\n", ":1: the time -1 is negative"},
        {"0.1 key down f\n", ":1: unknown key \"f\""},
        {"0.1 key press left\n", ":1: \"key\" needs down or up"},
        {"0.1 key down\n", ":1: \"key\" needs down or up"},
        {"0.1 pad down z\n", ":1: unknown pad button \"z\""},
        {"0.1 pad stick 0.5\n", ":1: \"pad stick\" needs an x and a y"},
        {"0.1 pad stick 1.5 0\n", ":1: bad stick x \"1.5\""},
        {"0.1 pad stick 0 inf\n", ":1: bad stick y \"inf\""},
        {"0.1 pad plug\n", ":1: \"pad\" needs down or up"},
        {"0.2 key down left\n0.1 key up left\n", ":2: the time 0.1 goes back"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string path = writeScript(c.text);
        EXPECT_EQ(loadScript(path, error), nullptr) << c.text;
        // The path is joined to ":2: ..." before the search, so the line number has to follow the
        // path directly.
        EXPECT_NE(error.find(path + c.expected), std::string::npos) << error;
        std::filesystem::remove(path);
    }
    // A file that cannot be opened has no line to name, so only its path is looked for.
    std::string error;
    EXPECT_EQ(loadScript("/nonexistent/dir/script.txt", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

// Key and pad lines reach the frame they are due in, in their order, with the finger's touches beside them.
TEST(ScriptedInput, KeyAndPadLinesComeAsTheFramesControlEvents) {
    // The first three lines are good: one bad name on the last must refuse the whole script, not
    // just drop its line.
    const std::string path =
        writeScript("0.0 pad add\n0.0 key down shift  # fine aim\n0.02 down 0.5 0.5\n0.02 key down TAB_IS_NOT_A_NAME\n");
    std::string error;
    EXPECT_EQ(loadScript(path, error), nullptr) << "names are lower case, as the recorder writes them";
    std::filesystem::remove(path);

    const std::string good = writeScript(
        "0.0 pad add\n0.0 key down shift\n0.02 down 0.5 0.5\n0.02 pad stick -0.25 1\n0.02 pad down righttrigger\n"
        "0.05 key up shift\n0.05 pad up dpleft\n0.05 pad remove\n");
    std::unique_ptr<InputSource> script = loadScript(good, error);
    ASSERT_TRUE(script) << error;
    std::filesystem::remove(good);
    test::TestWorld w;
    // One list per frame time below. A frame takes the lines after the previous frame's time up to
    // and including its own: 0.02 gets the stick and the trigger, 0.04 gets nothing, and 0.05 gets
    // the last three in file order. The "down" at 0.02 is missing from the list because touches
    // arrive through the pointer.
    const std::vector<std::vector<ControlEvent>> expected{
        {ControlEvent::padAdded(), ControlEvent::keyDown(Key::Shift)},
        {ControlEvent::padStick({-0.25f, 1.0f}), ControlEvent::padDown(PadButton::RightTrigger)},
        {},
        {ControlEvent::keyUp(Key::Shift), ControlEvent::padUp(PadButton::DpadLeft), ControlEvent::padRemoved()},
    };
    const double frameTimes[] = {0.0, 0.02, 0.04, 0.05};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const FrameInput frame = script->next(w.s(), frameTimes[i]);
        EXPECT_EQ(frame.controls, expected[i]) << "frame " << i;
        // True in the second frame only: in the two after it the finger is still down, but no
        // longer newly pressed.
        EXPECT_EQ(frame.pointer.pressedThisFrame, i == 1) << "the finger's line of the same time";
    }
    EXPECT_TRUE(script->finished());
}

// What cannot be read to its end, or is far past any real script, is an error: not an empty script, and not
// gigabytes read from a device that never ends.
TEST(ScriptedInput, ReadErrorsAndOversizedFilesAreRefused) {
    const std::string line = "0.1 down 0.5 0.5\n";
    // Each line is valid and a repeated time is allowed, so size is the only ground for refusal.
    // With 17 bytes a line, the loop stops at the first whole line past the limit: 246724 lines, 4
    // bytes over 4 MiB.
    std::string manyLines;
    while (manyLines.size() <= kMaxScriptBytes) manyLines += line;
    struct Case {
        std::string name;
        std::string path;
        const char* expected;
    };
    // The word alone fills the line limit, so the verb and numbers around it push the line over.
    const std::string longWord(kMaxScriptLineBytes, '1');
    // The zero byte's text is built with its length, 18, because a string made from the bare
    // literal would end at the zero and the case would test a plain short line.
    const std::vector<Case> cases = {
        {"a directory", std::filesystem::temp_directory_path().string(), "cannot read the script"},
        {"an endless device", "/dev/zero", "is larger than 4 MiB"},
        {"too many lines", writeScript(manyLines), "is larger than 4 MiB"},
        {"a line too long", writeScript(line + "0.2 down " + longWord + " 0.5\n"), ":2: the line is longer than 4096 bytes"},
        {"a zero byte", writeScript(line + std::string("0.2 down 0.5\0 0.5\n", 18)), ":2: the line holds a zero byte"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(loadScript(c.path, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error.substr(0, 300);
        // The message may grow with the path but not with the content, so a line of over 4096
        // bytes must not be quoted whole.
        EXPECT_LT(error.size(), c.path.size() + 200) << c.name << ": " << error.substr(0, 300);
        // Only files made by writeScript may be deleted; the other paths are the system's
        // temporary directory and /dev/zero.
        if (c.path.find("lv_script_") != std::string::npos) std::filesystem::remove(c.path);
    }
    // Up to the limits a script is read whole.
    std::string fits;
    while (fits.size() + line.size() <= kMaxScriptBytes) fits += line;
    // The largest whole number of lines within the limit: 246723 of them, 13 bytes short of 4 MiB.
    const std::string fitting = writeScript(fits);
    std::string error;
    auto script = loadScript(fitting, error);
    std::filesystem::remove(fitting);
    EXPECT_NE(script, nullptr) << error;
    // The text before the dashes is 18 characters, so the line is exactly at the limit with its
    // newline not counted.
    const std::string longest = writeScript("0.1 down 0.5 0.5 #" + std::string(kMaxScriptLineBytes - 18, '-') + "\n");
    EXPECT_NE(loadScript(longest, error), nullptr) << error;
    std::filesystem::remove(longest);
}

TEST(ScriptedInput, AMessageQuotesAtMostAShortPieceOfTheBadText) {
    const std::string longBad(3000, 'z');
    // This reads as -1, a proper number, so it gets past the number check and reaches the messages
    // for a negative time and a place outside the screen. At about 3000 characters it also stays
    // under the line limit, which would otherwise answer first.
    const std::string longNumber = "-" + std::string(3000, '0') + "1";
    for (const std::string& text :
         {"0.1 " + longBad + " 0.5 0.5\n", longBad + " down 0.5 0.5\n", "0.1 down " + longBad + " 0.5\n",
          longNumber + " down 0.5 0.5\n", "0.1 down 0.5 " + longNumber + "\n"}) {
        const std::string path = writeScript(text);
        std::string error;
        EXPECT_EQ(loadScript(path, error), nullptr);
        EXPECT_LT(error.size(), path.size() + 130) << error.substr(0, 300);
        std::filesystem::remove(path);
    }
}

TEST(ScriptedInput, TouchesComeAtTheirTimesAsFractionsOfTheScreen) {
    const std::string path = writeScript(
        "# pull and let go\n"
        "0.10 down 0.5 0.75   # on the ball\n"
        "\n"
        "0.20 move 0.25 1\n"
        "0.30 up 0.25 1\n");
    std::string error;
    auto script = loadScript(path, error);
    std::filesystem::remove(path);
    ASSERT_NE(script, nullptr) << error;
    test::TestWorld w;
    w.load([](Scene&) {});
    Scene& s = w.s();
    EXPECT_TRUE(script->next(s, 0.05).touches.empty());
    const FrameInput down = script->next(s, 0.10);
    ASSERT_EQ(down.touches.size(), 1u);
    // The test world's screen is 540 x 960, so 0.5 and 0.75 become 270 and 720.
    EXPECT_EQ(down.touches[0].position, (Vec2{270.0f, 720.0f}));
    EXPECT_TRUE(down.pointer.pressedThisFrame);
    // No frame falls on 0.20: the move comes with the first frame after it, and a fraction of
    // exactly 1 is still on the screen.
    const FrameInput moved = script->next(s, 0.25);
    EXPECT_EQ(moved.touches.at(0).position, (Vec2{135.0f, 960.0f}));
    EXPECT_FALSE(moved.pointer.pressedThisFrame);
    EXPECT_FALSE(script->finished());
    // The lifted finger is gone from the touches in the same frame that reports the release.
    const FrameInput up = script->next(s, 0.31);
    EXPECT_TRUE(up.touches.empty());
    EXPECT_TRUE(up.pointer.releasedThisFrame);
    EXPECT_TRUE(script->finished());
}

// The whole game, headless: a scripted pull from the starting slingshot is caught by the first course slingshot.
TEST(ScriptedInput, ScriptedFirstLaunchIsCaughtByTheFirstCourseSlingshot) {
    GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = 7});
    Scene& s = session.scene();
    BallScript* ball = s.find<BallScript>();
    ASSERT_NE(ball, nullptr);
    // Where the ball and a pull of 0.7 straight down stand on the screen, as fractions of it.
    const Vec2 screen = s.input().screenSize();
    const Vec2 anchor = ball->object().get<StartingSlingshot>()->wiring.hook->position();
    // Turns a point the given distance under the hook into the script's "x y" text. World y points
    // up, so the distance is subtracted before the camera converts the point to pixels, and
    // dividing by the screen size gives the fractions.
    auto at = [&](float below) {
        const Vec2 p = s.mainCamera()->worldToScreen(anchor - Vec2{0.0f, below});
        return std::to_string(p.x / screen.x) + " " + std::to_string(p.y / screen.y);
    };
    const std::string path =
        writeScript("1.0 down " + at(0.0f) + "\n1.1 move " + at(0.4f) + "\n1.2 move " + at(0.7f) + "\n1.4 up " + at(0.7f) + "\n");
    std::string error;
    auto script = loadScript(path, error);
    std::filesystem::remove(path);
    ASSERT_NE(script, nullptr) << error;
    const float dt = 1.0f / 60.0f;
    double elapsed = 0.0;
    // 180 frames of 1/60 s make 3 s: the pull starts at 1.0 and is released at 1.4, which leaves
    // about 1.6 s for the flight and the catch.
    for (int i = 0; i < 180; ++i) {
        session.frame(script->next(s, elapsed), dt);
        elapsed += dt;
    }
    // Looked up afresh, so the checks rest on the ball in the scene as it is after the frames.
    ball = s.find<BallScript>();
    EXPECT_EQ(ball->object().get<StartingSlingshot>(), nullptr);  // launched
    EXPECT_TRUE(session.state().ball().started);
    EXPECT_TRUE(session.state().hold().inSlingshot());
    // The holder is the enabled slingshot whose ball is this ball's own body; a slingshot that is
    // merely present in the scene does not count.
    SlingshotScript* holder = nullptr;
    for (auto* sl : s.findAll<SlingshotScript>())
        if (sl->enabled() && sl->ball() == ball->wiring.rb) holder = sl;
    ASSERT_NE(holder, nullptr);
    // The place tells which slingshot caught the ball: the first of the course stands at the
    // world's origin.
    EXPECT_EQ(holder->object().position().xy(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(session.state().ball().score, 0);  // the first catch of a run scores nothing
}

}  // namespace
}  // namespace lv
