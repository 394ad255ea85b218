// The lumivax program as a user starts it: without a display it says so and stops instead of playing unseen,
// and a mistake on the command line is a usage error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "platform/PrefStore.h"
#include "platform/sdl/Window.h"

namespace lv {
namespace {

struct Outcome {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    std::string errors;
};

// Runs the program with `environment` in front (as `env` takes it) and its stderr captured.
Outcome runProgram(const std::string& environment, const std::string& args) {
    const test::ProgramRun run = test::runProgram(args, test::Capture::Stderr, "env " + environment + " timeout 60");
    Outcome out;
    out.errors = run.output;
    out.status = run.exitCode;
    return out;
}

const char* const kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(Program, WithoutADisplayTheWindowIsRefusedAndHeadlessIsSuggested) {
    // SDL's offscreen driver would give a window nobody sees, and without --frames a game that never ends.
    const Outcome unseen = runProgram(kNoDisplay, "--frames 3");
    EXPECT_NE(unseen.status, 0) << unseen.errors;
    EXPECT_NE(unseen.errors.find("no display"), std::string::npos) << unseen.errors;
    EXPECT_NE(unseen.errors.find("--headless"), std::string::npos) << unseen.errors;
    // Nor a library's own complaint before the game's message: without a runtime directory Wayland's client library
    // would print one.
    // A data directory of its own: the default one may be in use by another copy of the game, which is said too.
    const std::string data = testing::TempDir() + "lv-no-display-" + std::to_string(::getpid());
    const Outcome bare = runProgram(std::string(kNoDisplay) + " -u XDG_RUNTIME_DIR", "--frames 3 --data-dir " + data);
    std::filesystem::remove_all(data);
    EXPECT_EQ(bare.status, 1);
    EXPECT_TRUE(bare.errors.starts_with("lumivax: cannot open a window: there is no display")) << bare.errors;
    EXPECT_EQ(bare.errors.find('\n'), bare.errors.size() - 1) << "one line: " << bare.errors;

    // Asked for by name, a display-less driver is what the user wants: the test script runs windows this way.
    EXPECT_EQ(runProgram(std::string(kNoDisplay) + " SDL_VIDEODRIVER=dummy", "--frames 3").status, 0);
    // The offscreen driver's graphics probe leaks inside a library it loads and unloads again, out of the game's reach.
    EXPECT_EQ(runProgram(std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 3").status,
              0);
    EXPECT_EQ(runProgram(kNoDisplay, "--headless --frames 3").status, 0);
}

TEST(Program, WaylandIsTriedOnlyWhereItsSocketCanBeFound) {
    EXPECT_TRUE(sdl::waylandReachable(nullptr, "/run/user/1000"));
    EXPECT_TRUE(sdl::waylandReachable("wayland-1", "/run/user/1000"));
    EXPECT_TRUE(sdl::waylandReachable("/run/user/1000/wayland-0", nullptr));
    EXPECT_FALSE(sdl::waylandReachable(nullptr, nullptr));
    EXPECT_FALSE(sdl::waylandReachable("wayland-0", ""));
    EXPECT_FALSE(sdl::waylandReachable("", nullptr));
}

TEST(Program, ADisplayLessDriverCountsAsAskedForOnlyWhenNamed) {
    struct Case {
        const char* driver;
        const char* requested;
        bool refused;
    };
    const Case cases[] = {
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"offscreen", "", true},
        {"offscreen", "x11", true},
        {"offscreen", "off", true},
        {"dummy", "dummyx", true},
        {"offscreen", "offscreen", false},
        {"dummy", "DUMMY", false},
        {"offscreen", "x11,offscreen", false},
        {"dummy", "wayland,dummy,x11", false},
        {"x11", nullptr, false},
        {"wayland", "offscreen", false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::invisibleDriverUnasked(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "null") << " / " << (c.requested ? c.requested : "null");
}

TEST(Program, MistakesAreUsageErrorsOnStderr) {
    for (const char* args : {"--fps 0x10", "--runs 0 --headless --autoplay", "--data-dir ''", "--size 46341x46341",
                             "--headless --script /", "--headless --script /dev/zero"}) {
        const Outcome out = runProgram("", args);
        EXPECT_EQ(out.status, 2) << args << ": " << out.errors;
        EXPECT_EQ(out.errors.rfind("lumivax: ", 0), 0u) << args << ": " << out.errors;
    }
}

// An output aimed at one of the data directory's own files, however it is spelt, is refused before anything
// opens: the progress and its file stay exactly as they were. An output elsewhere in the directory is fine.
TEST(Program, AnOutputOntoTheStoresFilesIsRefusedAndTheProgressKept) {
    namespace fs = std::filesystem;
    const test::TempDir temp("lumivax-outputs");
    const fs::path data = temp.path() / "lumivax";
    PrefStore::open(data)->setInt("overallScore", 1234);
    const std::string stored = test::readFile(data / "prefs.sqlite3");
    ASSERT_FALSE(stored.empty());
    fs::create_symlink(data / "prefs.sqlite3", temp.path() / "link");
    const std::string dir = data.string(), quiet = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    struct Case {
        std::string environment, args;
    };
    const std::vector<Case> refused = {
        {quiet, "--headless --frames 2 --events " + dir + "/prefs.sqlite3 --data-dir " + dir},
        {quiet, "--headless --autoplay --runs 3 --events " + dir + "/../lumivax/./prefs.sqlite3 --data-dir " + dir},
        {quiet, "--headless --frames 2 --events " + (temp.path() / "link").string() + " --data-dir " + dir},
        {quiet, "--headless --frames 2 --screenshot " + dir + "/prefs.sqlite3-wal --data-dir " + dir},
        {quiet, "--headless --frames 2 --screenshot " + dir + "/lumivax.lock --data-dir " + dir},
        {quiet + " XDG_DATA_HOME=" + temp.path().string(), "--headless --frames 2 --events " + dir + "/prefs.sqlite3-shm"},
        {quiet, "--course-map " + dir + "/prefs.sqlite3 --data-dir " + dir},
    };
    for (const Case& c : refused) {
        const Outcome out = runProgram(c.environment, c.args);
        EXPECT_EQ(out.status, 2) << c.args << ": " << out.errors;
        EXPECT_NE(out.errors.find("would write over the game's own file " + dir + "/"), std::string::npos) << out.errors;
        EXPECT_EQ(test::readFile(data / "prefs.sqlite3"), stored) << c.args;
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite3-wal")) << c.args << ": nothing was opened";
    }
    const Outcome fine = runProgram(quiet, "--headless --frames 2 --events " + dir + "/events.jsonl --data-dir " + dir);
    EXPECT_EQ(fine.status, 0) << fine.errors;
    EXPECT_EQ(PrefStore::open(data)->getInt("overallScore"), 1234);
}

// A picture that cannot be written says why, as the system tells it; a course map too tall for memory is refused
// before anything is drawn.
TEST(Program, PicturesThatCannotBeMadeSayWhy) {
    const std::string quiet = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    const test::TempDir temp("lumivax-pictures");
    const std::string data = " --data-dir " + temp.path().string();
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--headless --frames 1 --screenshot /nonexistent/x.png" + data, 1,
         "lumivax: cannot write the screenshot /nonexistent/x.png: No such file or directory\n"},
        {"--course-map /nonexistent/x.png --height 20", 1,
         "lumivax: cannot write the course map /nonexistent/x.png: No such file or directory\n"},
        {"--course-map " + (temp.path() / "map.png").string() + " --height 100000", 2,
         "lumivax: --course-map draws at most 2043 units of course (65536 pixels high); --height 100000 is too high\n"},
    };
    for (const auto& c : cases) {
        const Outcome out = runProgram(quiet, c.args);
        EXPECT_EQ(out.status, c.status) << c.args;
        EXPECT_EQ(out.errors, c.says) << c.args;
    }
}

}  // namespace
}  // namespace lv
