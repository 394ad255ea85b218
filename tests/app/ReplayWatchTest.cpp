// Watching the best climb from the menu: it plays at the chosen speed with a caption saying so, a touch stops it
// and presses nothing behind it, its sounds reach the device and come back to the game's, the ads the run saw
// show where they showed, and a replay this build does not play the same is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/GameSession.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayWatch.h"
#include "app/UiDump.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PlayerSettings.h"
#include "platform/SimulatedAdNetwork.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

Replay fixture(const char* name) {
    Replay r;
    std::string error;
    EXPECT_TRUE(readReplayFile(fs::path(LV_SOURCE_DIR) / "tests" / "replays" / name, r, error)) << error;
    return r;
}

void keepAsBest(const fs::path& data, const Replay& replay) {
    fs::create_directories(data / ReplayRecorder::kDirName);
    std::string error;
    ASSERT_TRUE(writeReplayFile(data / ReplayRecorder::kDirName / ReplayRecorder::kBestFile, replay, error)) << error;
}

// Ads that answer at once and videos that end by themselves soon: a run can watch one in a few seconds.
Settings quickAds() {
    Settings s;
    s.simulatedAds.fillRate = 1.0;
    s.simulatedAds.loadDelaySeconds = 0.2;
    s.simulatedAds.videoSeconds = 1.5;
    return s;
}

// The live game with the watch in front of it, as the window has them, played by a finger at a frame time.
class Screen {
public:
    Screen(const fs::path& data, float dt, Settings settings = {}, const fs::path& events = {})
        : settings_(settings), session_(SessionConfig{.dataDir = data, .seed = 3, .eventsFile = events}, settings), dt_(dt) {}

    GameSession& live() { return session_; }
    ReplayWatch& watch() { return watch_; }
    Scene& shown() { return watch_.session() ? watch_.session()->scene() : session_.scene(); }

    // Runs in every frame after its steps and before its end, where the window draws.
    std::function<void()> between;

    void frame() {
        session_.layOut(540, 960);
        FrameInput input = finger_.next();
        if (watch_.beginFrame(input, dt_)) {
            if (between) between();
            watch_.endFrame();
            return;
        }
        input = watch_.forTheGame(input);
        session_.phone().takeInput(input, session_.scene().input().screenSize());
        session_.beginFrame(input, dt_);
        if (between) between();
        session_.endFrame();
        watch_.poll(session_, settings_);
    }
    void wait(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / dt_ + 0.5); i < n; ++i) frame();
    }

    std::optional<json> widget(const std::string& name) {
        const json map = dumpUi(shown());
        for (const json& w : map["widgets"])
            if (w["name"] == name) return w;
        return std::nullopt;
    }
    // Where a widget of the live game stands, hidden behind the replay or not, in fractions of the screen.
    std::optional<Vec2> liveCentreOf(const std::string& name) {
        const json map = dumpUi(session_.scene());
        for (const json& w : map["widgets"])
            if (w["name"] == name) {
                const auto& r = w["rect"];
                return Vec2{r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
            }
        return std::nullopt;
    }
    // A tap on the middle of a shown widget.
    void tap(const std::string& name) {
        const std::optional<json> w = widget(name);
        ASSERT_TRUE(w && (*w)["interactive"].get<bool>()) << "no " << name << " taking presses on the screen";
        const auto& r = (*w)["rect"];
        tapAt({r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f});
        wait(0.3);
    }
    void tapAt(Vec2 fraction) {
        const Vec2 size = session_.scene().input().screenSize();
        finger_.down({fraction.x * size.x, fraction.y * size.y});
        frame();
        frame();
        finger_.up();
        frame();
    }
    // The ball pulled up and let go: it flies down out of the view and the run ends.
    void fall() {
        Scene& scene = session_.scene();
        const GameObject* ball = scene.findWithTag(tags::Player);
        ASSERT_TRUE(ball && scene.mainCamera());
        const Vec2 from = scene.mainCamera()->worldToScreen(ball->position().xy());
        const Vec2 to = scene.mainCamera()->worldToScreen(ball->position().xy() + Vec2{0.0f, 0.8f});
        finger_.down(from);
        frame();
        for (int i = 1; i <= 12; ++i) {
            finger_.move(from + (to - from) * (static_cast<float>(i) / 12.0f));
            frame();
        }
        wait(0.2);
        finger_.up();
        wait(3.0);
    }

private:
    Settings settings_;
    GameSession session_;
    ReplayWatch watch_;
    InputRecorder finger_;
    float dt_;
};

std::string textOf(Screen& s, const std::string& name) {
    const std::optional<json> w = s.widget(name);
    return w ? (*w)["text"].get<std::string>() : std::string("(not shown)");
}

// The frame times of the guide's table, each with a speed: the replay keeps its own pace whatever the screen's.
struct WatchCase {
    float frameTime;
    int speed;
};
class WatchAtFrameRate : public testing::TestWithParam<WatchCase> {};

TEST_P(WatchAtFrameRate, TheBestClimbPlaysAtTheChosenSpeedAndTheTouchThatStopsItPressesNothingBehindIt) {
    const auto [frameTime, speed] = GetParam();
    test::TempDir dir("lv-watch");
    const Replay best = fixture("climb-30fps.lvr");
    keepAsBest(dir.path(), best);
    Screen s(dir.path(), frameTime);
    s.wait(1.0);
    s.tap("Watch Best Button");
    s.tap("Watch At " + std::to_string(speed));
    ASSERT_TRUE(s.watch().watching());
    EXPECT_EQ(s.live().store().getInt(keys::replaySpeed), speed) << "the choice is kept";
    EXPECT_EQ(textOf(s, "Replay Caption Title"), "REPLAY " + std::to_string(speed) + "x");
    EXPECT_EQ(textOf(s, "Replay Caption Hint"), "Touch to stop");

    // Three seconds of the screen play three seconds of the run's own time times the speed, to within a frame.
    const std::size_t from = s.watch().played();
    s.wait(3.0);
    double replayed = 0.0;
    for (std::size_t f = from; f < s.watch().played(); ++f) replayed += best.frames[f].dt;
    EXPECT_NEAR(replayed, 3.0 * speed, 0.05 + frameTime * speed);

    // The stop lands on the menu's sound switch, under the replay: the switch stays as it was.
    const std::optional<Vec2> sound = s.liveCentreOf("Sound Button");
    ASSERT_TRUE(sound);
    const bool soundBefore = playerSettings(s.live().scene()).sound();
    s.tapAt(*sound);
    EXPECT_FALSE(s.watch().watching()) << "a touch stops the replay";
    s.wait(0.5);
    EXPECT_EQ(playerSettings(s.live().scene()).sound(), soundBefore) << "the stopping touch switched the sound";
    EXPECT_TRUE(s.widget("Watch Best Button")) << "back on the menu as it was";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, WatchAtFrameRate,
                         testing::Values(WatchCase{1.0f / 25.0f, 2}, WatchCase{1.0f / 30.0f, 4}, WatchCase{1.0f / 60.0f, 2},
                                         WatchCase{1.0f / 144.0f, 1}));

// The last picture stays, with the run's end on it, until a touch; the replay's session heard through the device
// and the game's own again before the replay's session goes.
TEST(ReplayWatch, TheEndedReplayShowsTheRunsScoreUntilATouchAndItsSoundsGoBackToTheGame) {
    test::TempDir dir("lv-watch-end");
    const Replay best = fixture("climb-30fps.lvr");
    keepAsBest(dir.path() / "data", best);
    const fs::path events = dir.path() / "events.jsonl";
    Screen s(dir.path() / "data", 1.0f / 60.0f, {}, events);
    std::vector<bool> heard;  // each call: the replay's mixer (true) or the game's again (false)
    bool sessionThereWhenLeft = false;
    s.watch().setHearing([&](Mixer* replay) {
        heard.push_back(replay != nullptr);
        if (replay) {
            EXPECT_EQ(replay, &s.watch().session()->mixer());
        } else {
            sessionThereWhenLeft = s.watch().session() != nullptr;
        }
        return true;
    });
    s.wait(1.0);
    s.tap("Watch Best Button");
    s.tap("Watch At 4");
    ASSERT_TRUE(s.watch().watching());
    EXPECT_EQ(heard, std::vector<bool>{true});
    double length = 0.0;
    for (const ReplayFrame& f : best.frames) length += f.dt;
    s.wait(length / 4.0 + ReplayWatch::kAfterTheEnd / 4.0 + 1.0);
    ASSERT_TRUE(s.watch().ended());
    EXPECT_EQ(textOf(s, "Replay Caption Title"), "REPLAY ENDED");
    EXPECT_EQ(textOf(s, "Replay Caption Hint"), "Touch to leave");
    EXPECT_EQ(s.watch().session()->state().ball().score, best.score);
    // The end panel has counted the score up, as the run's did after its fall.
    EXPECT_EQ(textOf(s, "Run Score"), std::to_string(best.score));
    s.wait(2.0);
    EXPECT_TRUE(s.watch().watching()) << "the last picture stays";
    s.tapAt({0.5f, 0.5f});
    EXPECT_FALSE(s.watch().watching());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sessionThereWhenLeft) << "the device let go of the replay's mixer before it went";
    // The flight record says how the watch ended, once.
    s.live().services().recorder.flush();
    std::vector<json> ends;
    std::istringstream lines(test::readFile(events));
    for (std::string line; std::getline(lines, line);)
        if (const json e = json::parse(line); e["event"] == "replay_end") ends.push_back(e);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["score"], best.score);
    EXPECT_EQ(ends[0]["recorded"], best.score);
    EXPECT_EQ(ends[0]["finished"], true);
    EXPECT_EQ(ends[0]["asRecorded"], true);
}

// A best climb this build does not play the same is never shown: the panel comes back to say why, by the likeliest
// cause, without its speeds; asked again, it says so at once.
TEST(ReplayWatch, AReplayThatNoLongerPlaysTheSameIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(Replay&)> change;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"another version, whose course went elsewhere",
         [](Replay& r) {
             r.gameVersion = "0.0.1";
             r.random = {7, 9};
         },
         "Your best climb was recorded by another version and no longer plays the same"},
        {"another platform, whose floating point went elsewhere",
         [](Replay& r) {
             r.platform = r.platform == "web-wasm32" ? "desktop-x86_64" : "web-wasm32";
             r.random = {7, 9};
         },
         "Your best climb was recorded on another kind of device and does not play the same here"},
        {"this build, whose rules have changed since", [](Replay& r) { r.score += 1; },
         "Your best climb no longer plays the same and cannot be shown"},
    };
    for (const Case& c : cases) {
        test::TempDir dir("lv-watch-refused");
        Replay best = fixture("climb-30fps.lvr");
        c.change(best);
        keepAsBest(dir.path(), best);
        Screen s(dir.path(), 1.0f / 60.0f);
        s.wait(1.0);
        s.tap("Watch Best Button");
        EXPECT_TRUE(s.widget("Watch At 1")) << c.what << ": the speeds are offered until a watch is refused";
        s.tap("Watch At 1");
        EXPECT_FALSE(s.watch().watching()) << c.what;
        EXPECT_EQ(textOf(s, "Best Climb Notice"), c.notice) << c.what;
        EXPECT_FALSE(s.widget("Watch At 1")) << c.what << ": no speed to choose for a climb that cannot be shown";
        s.tap("Best Climb Panel Back");
        s.tap("Watch Best Button");
        EXPECT_EQ(textOf(s, "Best Climb Notice"), c.notice) << c.what << ": the reason stays";
    }
}

// A run in which the menu offered the best climb and the player opened the offer and put it away replays to the
// same end: its replay's menu offers the climb as the run's did, so the touches land where they landed.
TEST(ReplayWatch, ARunThatOpenedTheOfferReplaysTheSame) {
    test::TempDir dir("lv-watch-offer");
    keepAsBest(dir.path(), fixture("climb-30fps.lvr"));
    {
        Screen s(dir.path(), 1.0f / 60.0f);
        s.wait(1.0);
        s.tap("Watch Best Button");
        s.tap("Best Climb Panel Back");
        s.tap("Watch Best Button");
        s.tap("Best Climb Panel Back");
        s.fall();
        ASSERT_TRUE(s.live().state().ball().stop) << "the run ended";
    }
    Replay run;
    std::string error;
    ASSERT_TRUE(readReplayFile(dir.path() / ReplayRecorder::kDirName / ReplayRecorder::recentFile(1), run, error)) << error;
    const ReplayCheck check = checkReplay(run, Settings{});
    EXPECT_TRUE(check.same) << check.message;
}

// A run that watched a rewarded video: its replay shows the video on the very frames the run showed it, counting
// down to its close, and says it is the run's.
TEST(ReplayWatch, TheReplayShowsTheVideoTheRunWatchedOnTheFramesItShowed) {
    test::TempDir dir("lv-watch-ads");
    std::vector<bool> shownLive;
    {
        Screen s(dir.path(), 1.0f / 60.0f, quickAds());
        s.between = [&] { shownLive.push_back(s.live().phone().simulatedAds()->fullScreenShowing()); };
        s.wait(1.0);
        s.tap("Gems Button");
        s.wait(0.6);
        s.tap("Watch Gems Video");
        s.wait(2.5);
        s.tap("Gems Panel Back");
        s.wait(0.5);
        s.fall();
        ASSERT_TRUE(s.live().state().ball().stop);
    }
    Replay run;
    std::string error;
    ASSERT_TRUE(readReplayFile(dir.path() / ReplayRecorder::kDirName / ReplayRecorder::recentFile(1), run, error)) << error;
    ReplayPlayer player(run, quickAds());
    std::vector<bool> shownAgain;
    int videoFrames = 0;
    double lastLeft = 1e9;
    bool countsDown = true;
    while (!player.finished()) {
        player.beginFrame();
        const AdScreen screen = player.session().services().ads->screen();
        const bool video = screen.showing == AdScreen::FullScreen::RewardedVideo;
        shownAgain.push_back(video);
        if (video) {
            ++videoFrames;
            countsDown = countsDown && screen.replayed && screen.secondsLeft <= lastLeft + 1e-9;
            lastLeft = screen.secondsLeft;
        }
        player.endFrame();
    }
    EXPECT_TRUE(player.endedAsRecorded()) << player.verdict();
    // About one and a half seconds of video at 60 frames a second.
    EXPECT_NEAR(videoFrames, 90, 6);
    EXPECT_TRUE(countsDown) << "the video's seconds count down, and it says it is the run's";
    // The run's frames are the session's first ones, up to its stop.
    ASSERT_LE(shownAgain.size(), shownLive.size());
    shownLive.resize(shownAgain.size());
    EXPECT_EQ(shownAgain, shownLive) << "the video shows on the frames the run showed it";
}

}  // namespace
}  // namespace lv
