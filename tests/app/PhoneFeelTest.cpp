// The phone's buzzes and its screen's wake as a played game asks for them: a buzz with every catch, death and
// refused purchase or paid continue, and the screen held on exactly while a run is under way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "app/GameSession.h"
#include "platform/EventRecorder.h"
#include "platform/PlayerSettings.h"
#include "platform/ScreenWake.h"
#include "platform/Vibrator.h"
#include "screens/GameUI.h"
#include "screens/ShopScript.h"
#include "shared/Haptics.h"
#include "shared/KeysForTools.h"
#include "shared/RunState.h"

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

// The settings screen's haptics switch and reduced motion each silence the buzz; the request is then not made.
TEST(PhoneFeel, TheHapticsSwitchAndReducedMotionSilenceTheBuzz) {
    struct Case {
        bool haptics, reducedMotion, buzzes;
    };
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("haptics ") + (c.haptics ? "on" : "off") + ", reduced motion " +
                     (c.reducedMotion ? "on" : "off"));
        SessionConfig config;
        config.inMemoryStore = true;
        GameSession session(config);
        PlayerSettings& player = playerSettings(session.scene());
        player.setHaptics(c.haptics);
        player.setReducedMotion(c.reducedMotion);
        auto& vibrator = static_cast<RecordingVibrator&>(session.phone().vibrator());
        EXPECT_EQ(buzz(session.scene(), Buzz::Death), c.buzzes);
        EXPECT_EQ(vibrator.buzzes(), c.buzzes ? 1 : 0);
    }
}

// A player with no gems: the shop refuses a ball colour and the end panel a paid continue, and each buzzes.
TEST(PhoneFeel, ARefusedPurchaseAndARefusedPaidContinueBuzz) {
    SessionConfig config;
    config.inMemoryStore = true;
    GameSession session(config);
    session.frame({}, 1.0f / 60.0f);
    auto& vibrator = static_cast<RecordingVibrator&>(session.phone().vibrator());
    ASSERT_EQ(session.state().wallet().balance(), 0);

    GameUI* screen = session.scene().find<GameUI>();
    ASSERT_NE(screen, nullptr);
    screen->ShowShop();  // as when the ball flies into the shop slingshot
    session.frame({}, 1.0f / 60.0f);
    ShopScript* shop = session.scene().find<ShopScript>();
    ASSERT_NE(shop, nullptr);
    shop->ChooseBall(3, {270.0f, 300.0f});
    EXPECT_EQ(vibrator.buzzes(), 1);
    EXPECT_EQ(vibrator.lastMilliseconds(), 25);

    session.state().ball(KeysForTools::ball()).stop = true;  // the end panel of a run that has stopped
    screen->MoneyContinue();
    EXPECT_EQ(vibrator.buzzes(), 2);
    EXPECT_EQ(vibrator.lastMilliseconds(), 25);
    EXPECT_TRUE(session.state().ball().stop) << "refused: the run did not go on";
}

// Whole runs of the autoplayer, read from the flight record: every catch and death buzzes in its own frame, and
// the screen is held on from a run's first catch until it stops, never on the menu.
TEST(PhoneFeel, EveryCatchAndDeathBuzzesAndTheScreenStaysOnOnlyWhileARunIsPlayed) {
    const fs::path dir = fs::temp_directory_path() / ("lv_phone_feel_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl";
    const test::ProgramRun run = test::runProgram("--headless --autoplay --runs 6 --seed 3 --data-dir '" +
                                                  (dir / "data").string() + "' --events '" + events.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Per frame: what happened, and the buzzes asked.
    std::map<long, std::map<std::string, int>> happened, buzzed;
    std::map<std::string, int> lengths;
    int catches = 0, deaths = 0, wakes = 0, sleeps = 0;
    bool awake = false, runStarted = false, caughtThisRun = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        const std::string name = e["event"];
        const long frame = e["frame"];
        if (name == "catch" || name == "death") ++happened[frame][name];
        if (name == "catch") ++catches, caughtThisRun = true;
        if (name == "death") ++deaths;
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
    ASSERT_GT(catches, 6);
    ASSERT_GE(deaths, 6);
    for (const auto& [frame, what] : happened)
        for (const auto& [name, count] : what) EXPECT_EQ(buzzed[frame][name], count) << name << " at frame " << frame;
    EXPECT_EQ(lengths["catch"], 12);
    EXPECT_EQ(lengths["death"], 45);
    EXPECT_GE(wakes, 6);
    EXPECT_GE(sleeps, wakes - 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lv
