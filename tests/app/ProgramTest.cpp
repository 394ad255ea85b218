// The lumivax program as a user starts it: without a display it says so and stops instead of playing unseen,
// and a mistake on the command line is a usage error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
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

}  // namespace
}  // namespace lv
