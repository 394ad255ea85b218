// The desktop's bindings: reminders kept in a file and handed to systemd as argument vectors, the clipboard
// holding a shared text, and a launch that plugs every service in (or stops on a bad settings file).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ProgramRun.h"
#include "app/GameSession.h"
#include "platform/Log.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/ClipboardShareService.h"
#include "platform/sdl/CommandRunner.h"
#include "platform/sdl/DesktopPhone.h"
#include "platform/sdl/DesktopReminderService.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// The process id and the test's name keep runs side by side and different tests apart, but two of
// these in one test would share a directory. The destructor clears it even when an ASSERT leaves
// the test early.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("lv-phone-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The delay is always three days, 259200 seconds, the number the timer arguments and due times
// below are worked out from.
Reminder reminder(std::int32_t id, const std::string& title, const std::string& message) {
    Reminder r;
    r.id = id;
    r.delaySeconds = 3 * 86400;
    r.title = title;
    r.message = message;
    return r;
}

TEST(DesktopReminderService, KeepsRemindersInTheDataDirectoryAcrossLaunches) {
    TempDir dir;
    const fs::path file = dir.path / "reminders.json";
    std::int64_t utc = 2'000'000;
    Log log;
    {
        // The clock is a lambda over a local variable, so a test moves time by changing that
        // variable. The empty last argument means there is nothing to run commands with, and so no
        // notifications are shown.
        sdl::DesktopReminderService reminders(file, [&utc] { return utc; }, log, {});
        EXPECT_FALSE(reminders.showsNotifications());
        reminders.schedule(reminder(5, "Bored?", "Come Play!"));
    }
    // A second service on the same file stands for the next launch; it can know the reminder only
    // from what the first one wrote.
    sdl::DesktopReminderService again(file, [&utc] { return utc; }, log, {});
    ASSERT_EQ(again.pending().size(), 1u);
    EXPECT_EQ(again.pending()[0].reminder.title, "Bored?");
    EXPECT_EQ(again.pending()[0].dueAt, 2'000'000 + 3 * 86400);
    // The clock now equals dueAt exactly, and that already counts as shown.
    utc += 3 * 86400;  // shown by now: no longer pending
    EXPECT_TRUE(again.pending().empty());
    again.cancelAll();
    sdl::DesktopReminderService cancelled(file, [&utc] { return utc; }, log, {});
    EXPECT_TRUE(cancelled.pending().empty());
    // Neither the file missing at the first launch nor an emptied list is worth a log line, so the
    // single line expected below can only come from the damaged file.
    EXPECT_TRUE(log.lines().empty());

    // The JSON breaks off in the middle of an entry. The stream is a temporary that closes at the
    // end of the statement, so the text is on disk before the next service reads it.
    std::ofstream(file) << "{\"reminders\": [{\"id\": 1,";
    sdl::DesktopReminderService damaged(file, [&utc] { return utc; }, log, {});
    EXPECT_TRUE(damaged.pending().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos);
}

TEST(DesktopReminderService, SchedulesAndStopsUserTimersWithArgumentVectors) {
    TempDir dir;
    Log log;
    std::vector<std::vector<std::string>> ran;
    sdl::DesktopReminderService reminders(
        dir.path / "reminders.json", [] { return std::int64_t{100}; }, log,
        [&ran](std::vector<std::string> argv) { ran.push_back(std::move(argv)); });
    // A title a shell would have run as a command stays one argument.
    reminders.schedule(reminder(9, "-x; rm -rf ~", "We Miss You"));
    ASSERT_EQ(ran.size(), 1u);
    const std::vector<std::string>& run = ran[0];
    EXPECT_EQ(run.front(), "systemd-run");
    EXPECT_NE(std::find(run.begin(), run.end(), "--on-active=259200s"), run.end());
    // The unit's name is worked out from the pending entry, and the same name has to serve for
    // setting the timer and for stopping it; the stop adds ".timer" to it.
    const std::string unit = sdl::DesktopReminderService::timerUnit(reminders.pending().at(0));
    EXPECT_NE(std::find(run.begin(), run.end(), "--unit=" + unit), run.end());
    // The size is checked first because size() - 3 is unsigned and would wrap round on a shorter
    // vector.
    ASSERT_GE(run.size(), 3u);
    // The "--" ends the options; without it a title such as this one, starting with a dash, could
    // be read as an option.
    EXPECT_EQ(run[run.size() - 3], "--");
    EXPECT_EQ(run[run.size() - 2], "-x; rm -rf ~");
    EXPECT_EQ(run.back(), "We Miss You");
    reminders.cancelAll();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1], (std::vector<std::string>{"systemctl", "--user", "stop", unit + ".timer"}));
}

TEST(DesktopReminderService, SwitchedOffItSetsNoTimerAndStopsTheOnesAnEarlierLaunchSet) {
    TempDir dir;
    const fs::path file = dir.path / "reminders.json";
    Log log;
    std::vector<std::vector<std::string>> ran;
    auto run = [&ran](std::vector<std::string> argv) { ran.push_back(std::move(argv)); };
    const auto now = [] { return std::int64_t{100}; };
    std::string unit;
    {
        sdl::DesktopReminderService on(file, now, log, run, true);
        EXPECT_TRUE(on.showsNotifications());
        on.schedule(reminder(4, "Bored?", "Come Play!"));
        unit = sdl::DesktopReminderService::timerUnit(on.pending().at(0));
    }
    // Still one command after the service has gone: its destructor leaves the timer running, since
    // a reminder has to outlive the game.
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].front(), "systemd-run");

    // The player switches notifications off: the next launch stops the timer at once and keeps only the list.
    ran.clear();
    {
        // The stop comes from the constructor, which finds the timer in the file the earlier
        // launch left. Nothing else has been called when it is checked.
        sdl::DesktopReminderService off(file, now, log, run, false);
        EXPECT_FALSE(off.showsNotifications());
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0], (std::vector<std::string>{"systemctl", "--user", "stop", unit + ".timer"}));
        EXPECT_EQ(off.pending().size(), 1u) << "the reminder is still listed, only not shown";
        off.schedule(reminder(5, "Come Back!", "We Miss You"));
        off.cancelAll();
        EXPECT_EQ(ran.size(), 1u) << "off: nothing scheduled, nothing more to stop";
    }
    // Stopped once is stopped: a later launch finds no timer to stop.
    ran.clear();
    sdl::DesktopReminderService later(file, now, log, run, false);
    EXPECT_TRUE(ran.empty());

    // A list edited by hand names only the game's own timers: another unit is never stopped.
    std::ofstream(file) << R"({"reminders": [{"id": 1, "title": "t", "message": "m", "delaySeconds": 9, "dueAt": 109,
                                "timer": "ssh-agent"}]})";
    // The entry is due at 109 and the clock says 100, so it is kept as pending although its timer
    // name is refused, and the refusal logs nothing.
    sdl::DesktopReminderService edited(file, now, log, run, false);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(edited.pending().size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

// The service starts switched off, so scheduling only lists the reminder. Each later change of the
// switch must act on that list by itself, with no new launch.
TEST(DesktopReminderService, TheSwitchAppliesAtOnceTimingAKeptReminderForTheTimeItHasLeft) {
    TempDir dir;
    Log log;
    std::vector<std::vector<std::string>> ran;
    std::int64_t utc = 1000;
    sdl::DesktopReminderService reminders(
        dir.path / "reminders.json", [&utc] { return utc; }, log,
        [&ran](std::vector<std::string> argv) { ran.push_back(std::move(argv)); }, false);
    reminders.schedule(reminder(6, "Come Back!", "We Miss You"));  // due at 1000 + 3 days
    EXPECT_TRUE(ran.empty());

    // Due at 1000 + 259200 = 260200 and now at 87400, the reminder has 172800 seconds left. Using
    // its original delay again would show it a day late.
    utc += 86400;  // a day later the player switches reminders on: two days are left
    reminders.showNotifications(true);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0][0], "systemd-run");
    EXPECT_NE(std::find(ran[0].begin(), ran[0].end(), "--on-active=172800s"), ran[0].end());
    reminders.showNotifications(true);
    EXPECT_EQ(ran.size(), 1u) << "a reminder with its timer gets no second one";

    reminders.showNotifications(false);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1][0], "systemctl");
    EXPECT_EQ(reminders.pending().size(), 1u) << "switched off, the reminder is kept, only not shown";
}

// The desktop's launch with stand-ins for systemd-run and systemctl on PATH that write down how they were called.
TEST(DesktopPhoneServices, TheSettingDecidesWhetherAReminderBecomesATimer) {
    TempDir dir;
    const fs::path bin = dir.path / "bin", calls = dir.path / "calls.txt";
    fs::create_directories(bin);
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        std::ofstream(bin / program) << "#!/bin/sh\necho " << program << " \"$@\" >>'" << calls.string() << "'\n";
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    auto launch = [&](bool on) {
        Settings settings;
        settings.reminders.desktopNotifications = on;
        Services services;
        {
            // The inner block ends the phone before calls.txt is read; read sooner, the file might
            // still lack commands that had not finished.
            auto phone = sdl::desktopPhoneServices(settings, services, dir.path / "data", 1);
            services.reminders->schedule(reminder(3, "Time To Play", "You Know You Want To"));
        }  // the helper programs have run when the services go
        // When no command ran there is no file, the stream fails to open and the text comes out
        // empty, which is what the first launch expects.
        std::ifstream in(calls);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Removing the file leaves each launch with only its own calls. The data directory stays,
        // and through it the third launch learns of the second one's timer.
        fs::remove(calls);
        return text;
    };
    EXPECT_EQ(launch(false), "") << "off by default: a desktop game sets no timer unasked";
    const std::string on = launch(true);
    EXPECT_TRUE(on.starts_with("systemd-run --user")) << on;
    // Switched off again: the timer the last launch set is stopped at the next, and no new one is set.
    const std::string off = launch(false);
    EXPECT_TRUE(off.starts_with("systemctl --user stop lumivax-reminder-")) << off;
    EXPECT_EQ(off.find("systemd-run"), std::string::npos) << off;
    // PATH belongs to the whole process, so it is put back for later tests. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(CommandRunner, ReportsFailuresAndFindsProgramsOnlyOnThePath) {
    // The list is declared outside the block because the runner may still report into it while its
    // destructor waits.
    std::vector<std::string> failures;
    {
        sdl::CommandRunner runner([&failures](std::string line) { failures.push_back(std::move(line)); });
        runner.run({"true"});
        runner.run({"false"});
        runner.run({"lumivax-no-such-program"});
    }  // waits for what it was given
    // "true" succeeds and reports nothing; the other two report in the order they were given. One
    // is an exit status, the other a program that could not be found.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("false: exit status 1"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("lumivax-no-such-program"), std::string::npos) << failures[1];
    // The search path is passed in as text, so the result doesn't hang on the PATH of the machine.
    // An empty path finds nothing, and a name with a slash is turned down even where such a file
    // exists.
    EXPECT_TRUE(sdl::CommandRunner::onPath("sh", "/nonexistent:/bin:/usr/bin"));
    EXPECT_FALSE(sdl::CommandRunner::onPath("sh", "/nonexistent"));
    EXPECT_FALSE(sdl::CommandRunner::onPath("sh", ""));
    EXPECT_FALSE(sdl::CommandRunner::onPath("/bin/sh", "/bin"));
}

TEST(ClipboardShareService, PutsSubjectAndTextOnTheClipboardAndRaisesTheNotice) {
    // SDL picks its video driver when the subsystem starts, so this must come first; the dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    double now = 5.0;
    sdl::ClipboardShareService share([&now] { return now; });
    share.share("Lumivax", "Im playing Lumivex! See if you can beat my high score of 1234! \n https://example");
    // SDL hands back a copy that the caller owns and must release with SDL_free.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Lumivax\nIm playing Lumivex! See if you can beat my high score of 1234! \n https://example");
    SDL_free(text);
    ASSERT_TRUE(share.notice());
    EXPECT_EQ(share.notice()->text, "Copied");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(GameSession, PlugsThePhoneServicesInBeforeTheSceneAndRunsAdsOnFrameTime) {
    Settings settings;
    // A fixed delay and a fill rate of 1 make the load certain and its moment known.
    settings.simulatedAds.loadDelaySeconds = 0.5;
    settings.simulatedAds.fillRate = 1.0;
    SessionConfig config;
    config.inMemoryStore = true;
    GameSession session(config, settings);
    Services& services = session.scene().services();
    ASSERT_TRUE(services.settings && services.links && services.share && services.reminders && services.ads);
    EXPECT_DOUBLE_EQ(services.settings->simulatedAds.loadDelaySeconds, 0.5);
    services.ads->initialise(settings.ads.applicationId);
    int loaded = 0;
    RewardedVideoHandlers h;
    h.loaded = [&loaded] { ++loaded; };
    AdSubscription sub = services.ads->subscribeRewardedVideo(h);
    services.ads->loadRewardedVideo(settings.ads.gemsVideoUnit);
    // 29 frames are about 0.483 seconds, just short of the 0.5 delay; three more make about 0.533.
    // The spare frames keep rounding in the summed frame times from deciding the result.
    for (int i = 0; i < 29; ++i) session.frame({}, 1.0f / 60.0f);
    EXPECT_EQ(loaded, 0);
    for (int i = 0; i < 3; ++i) session.frame({}, 1.0f / 60.0f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(services.ads->rewardedVideoLoaded());

    // While a full-screen ad covers the game the game sees no finger.
    services.ads->showRewardedVideo();
    FrameInput press;
    press.pointer.held = press.pointer.pressedThisFrame = true;
    press.pointer.position = {270, 480};
    press.touches.push_back({0, {270, 480}});
    // The call both answers that the input was taken and strips the touches and the press from the
    // frame passed in, so what goes on to the game is already empty.
    EXPECT_TRUE(session.phone().takeInput(press, {540, 960}));
    EXPECT_TRUE(press.touches.empty());
    EXPECT_FALSE(press.pointer.pressedThisFrame);

    // Its keys still count for what is held, act on nothing in the game, and Enter leaves the ad up while Escape
    // presses its close button (a video closed early pays nothing, as by a finger).
    FrameInput keys;
    keys.controls = {ControlEvent::keyDown(Key::Down), ControlEvent::keyDown(Key::Enter)};
    // This must come before session.frame: it sets controlsCovered, by which the frame tracks held
    // keys without passing their events on.
    EXPECT_TRUE(session.phone().takeInput(keys, {540, 960}));
    EXPECT_TRUE(keys.controlsCovered);
    session.frame(keys, 1.0f / 60.0f);
    EXPECT_TRUE(session.scene().input().controlEvents().empty());
    EXPECT_TRUE(session.scene().input().controls().held(Key::Down));
    EXPECT_TRUE(session.phone().simulatedAds()->fullScreenShowing());
    keys.controls = {ControlEvent::keyUp(Key::Down), ControlEvent::keyDown(Key::Escape)};
    // The same FrameInput is used again, so the flag from the last call is cleared to let
    // takeInput decide anew.
    keys.controlsCovered = false;
    EXPECT_TRUE(session.phone().takeInput(keys, {540, 960}));
    session.frame(keys, 1.0f / 60.0f);
    EXPECT_FALSE(session.scene().input().controls().held(Key::Down));
    EXPECT_FALSE(session.phone().simulatedAds()->fullScreenShowing());
    // With the ad closed, the same call leaves the input to the game.
    EXPECT_FALSE(session.phone().takeInput(keys, {540, 960}));
}

TEST(Program, ABadSettingsFileStopsTheStartNamingTheLine) {
    TempDir dir;
    // The value is missing on the third line of this text, after the two opening braces, and that
    // is the line the message has to name.
    std::ofstream(dir.path / "settings.json") << "{\n  \"ads\": {\n    \"bannerUnit\": ,\n  }\n}\n";
    // One headless frame lets the program end by itself even if it should accept the file, so a
    // failure shows as a wrong exit code and not as a hang.
    const test::ProgramRun run = test::runProgram("--headless --frames 1 --data-dir " + (dir.path / "data").string() +
                                                      " --settings " + (dir.path / "settings.json").string(),
                                                  test::Capture::Stderr);
    const std::string& errors = run.output;
    EXPECT_EQ(run.exitCode, 2) << errors;
    EXPECT_NE(errors.find("settings.json: not valid JSON"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 3"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir.path / "data")) << "nothing may start before the settings are good";
}

}  // namespace
}  // namespace lv
