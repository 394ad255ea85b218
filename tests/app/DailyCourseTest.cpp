// The course of the day in play: the same course for the same date whatever else a run draws, played from the
// menu as a normal run, the day's best kept across restarts and shown over a 30-day window that rolls, the share
// naming the day, a day's run replaying on its day's course, and the program's --daily and --date.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "app/Autoplay.h"
#include "app/CourseDump.h"
#include "app/GameSession.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "platform/Animator.h"
#include "platform/Label.h"
#include "platform/PrefStore.h"
#include "platform/ShareService.h"
#include "platform/Widgets.h"
#include "platform/sdl/Png.h"
#include "screens/DailyCourseOffer.h"
#include "shared/DailyCourse.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"

namespace lv {
namespace {

constexpr int kJan2nd2027 = 9497;

// The real game on a data dir, its clock at noon of a day, played by a finger the test moves.
struct DailySession {
    std::unique_ptr<GameSession> session;
    InputRecorder finger;

    DailySession(const std::filesystem::path& dir, int clockDay, int dailyDay = 0) {
        session =
            std::make_unique<GameSession>(SessionConfig{.dataDir = dir, .seed = 4, .dailyDay = dailyDay, .clockDay = clockDay});
        frames(2);
    }
    Scene& scene() { return session->scene(); }
    RunState& state() { return session->state(); }
    PrefStore& store() { return session->store(); }
    DailyCourseOffer& offer() { return *scene().find<DailyCourseOffer>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session->frame(finger.next(), 1.0f / 60.0f);
    }
    void tap(Vec2 canvasPoint) {
        finger.down(scene().ui().canvasToScreen(canvasPoint));
        frames(1);
        finger.up();
        frames(1);
    }
    // A tap on the middle of the named widget, where its animators have moved it.
    void press(std::string_view name) {
        const GameObject* o = scene().findByName(name);
        ASSERT_NE(o, nullptr) << name;
        Vec2 at = o->get<Widget>()->canvasRect().centre();
        for (const GameObject* p = o; p; p = p->parent())
            if (const Animator* a = p->get<Animator>()) at += a->visualOffset;
        tap(at);
    }
    bool shown(std::string_view name) { return scene().findByName(name) != nullptr; }
    // Shown or not (the in-game screen waits behind the menu).
    const GameObject* made(std::string_view name) {
        for (const GameObject* o : scene().allObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::string text(std::string_view name) {
        const GameObject* o = scene().findByName(name);
        return o && o->get<Label>() ? o->get<Label>()->text : "(no label " + std::string(name) + ")";
    }
    // The run stops with this score, as a death would stop it.
    void stopAt(int score) {
        state().ball(KeysForTools::ball()).score = score;
        session->stopRunFromOutside();
        frames(2);
    }
    // A touch (below the end panel's card) once its second is up plays again: the scene is built anew.
    void playAgain() {
        frames(90);
        tap({270.0f, 900.0f});
        frames(2);
    }
};

// What stands where. Moving walls, sliding slingshots and free spikes move from when they are laid, so where they are
// at the end of the climb depends on how long it took: of those only the kind and the height count.
std::vector<std::string> described(const std::vector<CourseObject>& course) {
    std::vector<std::string> out;
    for (const CourseObject& c : course) {
        const bool moves =
            c.kind == "RectangleWall" || c.kind == "RectangleWallBounce" || c.kind == "Moving" || c.kind == "Spike";
        out.push_back(c.kind + " " + (moves ? "" : std::to_string(c.bounds.min.x) + " " + std::to_string(c.bounds.max.x) + " ") +
                      std::to_string(c.bounds.min.y) + " " + std::to_string(c.bounds.max.y));
    }
    return out;
}

std::vector<std::string> courseOf(int day, std::uint64_t seed, float fps = 60.0f) {
    CourseMakeup makeup;
    makeup.fps = fps;
    makeup.height = 80.0f;
    makeup.seed = seed;
    makeup.day = day;
    return described(generateCourse(makeup, 540, 960));
}

TEST(DailyCourse, TheSameDateLaysTheSameCourseWhateverTheRunsOwnGeneratorDraws) {
    const std::vector<std::string> day = courseOf(kJan2nd2027, 1);
    ASSERT_GT(day.size(), 30u);
    EXPECT_EQ(day.front().substr(0, 6), "Plain ") << "the starting slingshot";
    EXPECT_EQ(courseOf(kJan2nd2027, 99), day) << "the run's seed plays no part in the day's course";
    EXPECT_NE(courseOf(kJan2nd2027 + 1, 1), day) << "the next day has a course of its own";
    // Made at other frame rates, so its steps are laid at other moments of the physics' steps.
    for (float fps : {30.0f, 144.0f}) EXPECT_EQ(courseOf(kJan2nd2027, 1, fps), day) << fps << " frames a second";
    // Without a day the seed is the course: the comparison above could have failed.
    EXPECT_NE(courseOf(0, 1), courseOf(0, 99));
}

TEST(DailyCourse, PlayedFromTheMenuARunClimbsTodaysCourseAndTheRunAfterItACourseOfChance) {
    test::TempDir dir("lv-daily-menu");
    DailySession s(dir.path(), kJan2nd2027);
    EXPECT_EQ(s.state().daily().day(), 0);
    EXPECT_EQ(s.text("Todays Course Button Label"), "Today's course");
    s.press("Todays Course Button");
    ASSERT_TRUE(s.offer().wiring.panel->activeSelf());
    EXPECT_EQ(s.text("Todays Course Date"), "Course of 2027-01-02, the same for every player today");
    EXPECT_EQ(s.text("Todays Course Best"), "Not climbed yet today");
    EXPECT_FALSE(s.shown("Todays Course Share")) << "nothing to share yet";
    s.press("Todays Course Play");
    s.frames(2);
    EXPECT_EQ(s.state().daily().day(), kJan2nd2027);
    EXPECT_EQ(s.text("Todays Course Button Label"), "On today's course");
    ASSERT_NE(s.made("Todays Course Mark"), nullptr) << "the in-game screen says so";
    EXPECT_EQ(s.made("Todays Course Mark")->get<Label>()->text, "TODAY'S COURSE");

    // A normal run in all else: its score is the high score too.
    s.stopAt(17);
    EXPECT_EQ(s.store().getInt(daily::bestKey(kJan2nd2027)), 17);
    EXPECT_EQ(s.store().getInt(keys::highScore), 17);
    s.playAgain();
    EXPECT_EQ(s.state().daily().day(), 0);
    EXPECT_EQ(s.made("Todays Course Mark"), nullptr);
    s.stopAt(30);
    EXPECT_EQ(s.store().getInt(daily::bestKey(kJan2nd2027)), 17) << "a course of chance leaves the day's best alone";
}

TEST(DailyCourse, TheDaysBestIsKeptAcrossARestartAndThePanelShowsTheLast30Days) {
    test::TempDir dir("lv-daily-best");
    const auto play = [&](int score) {
        DailySession s(dir.path(), kJan2nd2027, kJan2nd2027);
        s.stopAt(score);
    };
    play(17);
    play(9);  // a lower score on the same day keeps the best
    {
        DailySession s(dir.path(), kJan2nd2027);
        s.press("Todays Course Button");
        EXPECT_EQ(s.text("Todays Course Best"), "TODAY'S BEST  17");
        EXPECT_EQ(s.text("Todays Course Summary"), "Climbed on 1 of the last 30 days; best 17 on 2027-01-02");
        EXPECT_TRUE(s.shown("Todays Course Share"));
        const Image* today = s.offer().wiring.bars.back();
        EXPECT_FLOAT_EQ(today->rect.size.y, DailyCourseOffer::barsHeight) << "the best of the 30 days fills the bars";
    }
    play(23);
    // The window rolls: the day stays on the panel for 29 more days, then leaves it.
    struct Case {
        int daysLater;
        const char* best;
        const char* summary;
    };
    const Case cases[] = {
        {0, "TODAY'S BEST  23", "Climbed on 1 of the last 30 days; best 23 on 2027-01-02"},
        {1, "Not climbed yet today", "Climbed on 1 of the last 30 days; best 23 on 2027-01-02"},
        {29, "Not climbed yet today", "Climbed on 1 of the last 30 days; best 23 on 2027-01-02"},
        {30, "Not climbed yet today", "No course of the day climbed in the last 30 days"},
    };
    for (const Case& c : cases) {
        DailySession s(dir.path(), kJan2nd2027 + c.daysLater);
        s.press("Todays Course Button");
        EXPECT_EQ(s.text("Todays Course Best"), c.best) << c.daysLater;
        EXPECT_EQ(s.text("Todays Course Summary"), c.summary) << c.daysLater;
        EXPECT_EQ(s.text("Todays Course First Day"), daily::dateOf(kJan2nd2027 + c.daysLater - 29)) << c.daysLater;
    }
    const std::unique_ptr<PrefStore> kept = PrefStore::open(dir.path());
    const std::array<int, daily::historyDays> window = DailyCourseOffer::history(*kept, kJan2nd2027 + 29);
    EXPECT_EQ(window.front(), 23);
    EXPECT_EQ(window.back(), 0);
}

TEST(DailyCourse, SharingTheDaysBestNamesTheDayInEveryLanguage) {
    const std::string link = "https://example.com/lumivax";
    EXPECT_EQ(
        DailyCourseOffer::shareText(48, kJan2nd2027, link, Language::English),
        "I climbed 48 on the course of 2027-01-02 in Lumivax! Climb the same course today from \"Today's course\": \n " + link);
    const std::string english = DailyCourseOffer::shareText(1234, kJan2nd2027, link, Language::English);
    for (Language language : {Language::German, Language::Spanish, Language::French, Language::Portuguese}) {
        const std::string text = DailyCourseOffer::shareText(1234, kJan2nd2027, link, language);
        EXPECT_NE(text, english) << "translated";
        for (const std::string& part : {std::string("1234"), std::string("2027-01-02"), link, std::string("Lumivax")})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }

    test::TempDir dir("lv-daily-share");
    DailySession(dir.path(), kJan2nd2027, kJan2nd2027).stopAt(31);
    DailySession s(dir.path(), kJan2nd2027);
    s.press("Todays Course Button");
    s.press("Todays Course Share");
    const auto& shared = static_cast<RecordingShareService&>(s.session->phone().share()).shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].subject, "Lumivax");
    EXPECT_NE(shared[0].text.find("I climbed 31 on the course of 2027-01-02"), std::string::npos) << shared[0].text;
    s.frames(1);
    EXPECT_EQ(s.text("Todays Course Notice"), "Score and course copied");
}

TEST(DailyCourse, ADaysRunIsReplayedOnItsDaysCourse) {
    test::TempDir dir("lv-daily-replay");
    {
        GameSession session(SessionConfig{.dataDir = dir.path(), .seed = 8, .dailyDay = kJan2nd2027, .clockDay = kJan2nd2027});
        playAutoplayRuns(session, AutoplayConfig{.runs = 1, .seed = 8, .fps = 60.0f}, [](const RunRecord&) {});
    }
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplayFile(dir.path() / "replays" / ReplayRecorder::recentFile(1), replay, error)) << error;
    EXPECT_EQ(replay.dailyDay, kJan2nd2027);
    const ReplayCheck check = checkReplay(replay, Settings{});
    EXPECT_TRUE(check.same) << check.message;
    // The day is what the run climbed: on another day's course the same touches end elsewhere.
    Replay otherDay = replay;
    otherDay.dailyDay = kJan2nd2027 + 1;
    EXPECT_FALSE(checkReplay(otherDay, Settings{}).same);
}

TEST(DailyCourse, TheCourseReportOfADateIsTheSameInTwoProcessesAndAnotherDatesDiffers) {
    const test::ProgramRun first = test::runProgram("--course-report --daily 2027-01-02 --height 60");
    const test::ProgramRun second = test::runProgram("--course-report --daily 2027-01-02 --height 60 --seed 5");
    const test::ProgramRun next = test::runProgram("--course-report --daily 2027-01-03 --height 60");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_NE(first.output.find("{\"daily\":\"2027-01-02\",\"day\":9497,"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("\"steps\":[[\"Plain\",0.0,0.0],"), std::string::npos) << "the starting slingshot first";
    EXPECT_EQ(second.output, first.output);
    EXPECT_NE(next.output, first.output);

    // The day's map: the starting slingshot (x = 0) in the middle of the course, at height 0.
    test::TempDir dir("lv-daily-map");
    const std::string map = (dir.path() / "map.png").string();
    ASSERT_EQ(test::runProgram("--course-map " + map + " --daily 2027-01-02 --height 20").exitCode, 0);
    sdl::RgbaImage image;
    std::string error;
    ASSERT_TRUE(sdl::readPng(map, image, &error)) << error;
    constexpr int scaleWidth = 44, pixelsPerUnit = 32, belowZero = 3;
    const int x = scaleWidth + (image.width - scaleWidth) / 2, y = image.height - 1 - belowZero * pixelsPerUnit;
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{235, 235, 245})) << "a plain slingshot's colour";

    const test::ProgramRun badDate = test::runProgram("--headless --date 2027-02-29", test::Capture::Stderr);
    EXPECT_EQ(badDate.exitCode, 2);
    EXPECT_NE(badDate.output.find("--date takes a date from 2001-01-02 on as YYYY-MM-DD, not \"2027-02-29\""), std::string::npos)
        << badDate.output;
    EXPECT_EQ(test::runProgram("--headless --replay x.lvr --daily 2027-01-02", test::Capture::Stderr).exitCode, 2);
}

}  // namespace
}  // namespace lv
