// The autoplayer in the whole game: it climbs and scores by touches alone, and the lumivax program's headless
// autoplay prints runs whose summary agrees with what the game stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "course/CameraMover.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "run/BallScript.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {
namespace {

TEST(Autoplay, ClimbsAndScoresThenEndsTheRunByATouch) {
    GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = 3});
    auto player = makeAutoplayer();
    Scene& s = session.scene();
    const std::uint64_t firstLoad = s.loadCount();
    const float dt = 1.0f / 60.0f;
    double elapsed = 0.0;
    int bestScore = 0;
    float highestCamera = 0.0f;
    for (int i = 0; i < 60 * 120 && s.loadCount() == firstLoad; ++i) {
        session.frame(player->next(s, elapsed), dt);
        elapsed += dt;
        if (s.loadCount() != firstLoad) break;
        bestScore = std::max(bestScore, session.state().ball().score);
        highestCamera = std::max(highestCamera, session.state().camera().cameraPos.y);
    }
    EXPECT_GT(bestScore, 0);
    EXPECT_GT(highestCamera, 5.0f);
    EXPECT_GT(s.loadCount(), firstLoad);  // the run ended and the scene reloaded for the next one
}

struct Output {
    std::vector<std::string> lines;
    int status = -1;
};

Output runLumivax(const std::string& args) {
    Output out;
    const std::string cmd = std::string(LV_EXE_PATH) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[1024];
    std::string line;
    while (std::fgets(buf, sizeof buf, p)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            out.lines.push_back(line);
            line.clear();
        }
    }
    out.status = ::pclose(p);
    return out;
}

// A field of a JSON line; every line the report prints must parse.
double field(const std::string& json, const std::string& key) {
    const nlohmann::json j = nlohmann::json::parse(json);
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : -1e9;
}

std::string textField(const std::string& json, const std::string& key) {
    const nlohmann::json j = nlohmann::json::parse(json);
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(Autoplay, HeadlessRunsAreRepeatableAndTheirSummaryMatchesTheStore) {
    constexpr int runs = 4;
    TempDir a("lv_autoplay_a"), b("lv_autoplay_b");
    const std::string args = "--headless --autoplay --runs " + std::to_string(runs) + " --seed 5 --data-dir ";
    const Output first = runLumivax(args + a.path.string());
    const Output second = runLumivax(args + b.path.string());
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), static_cast<std::size_t>(runs + 1));
    EXPECT_EQ(first.lines, second.lines);  // the same seed plays the same runs

    int total = 0, best = 0, scoring = 0;
    for (int i = 0; i < runs; ++i) {
        const std::string& r = first.lines[i];
        EXPECT_EQ(field(r, "run"), i + 1) << r;
        EXPECT_EQ(field(r, "seed"), 5) << r;
        const int score = static_cast<int>(field(r, "score"));
        EXPECT_GE(field(r, "catches"), 1) << r;
        EXPECT_GT(field(r, "frames"), 0) << r;
        EXPECT_GE(field(r, "gems"), 0) << r;
        EXPECT_LE(field(r, "gems"), score) << r;
        const std::string cause = textField(r, "cause");
        EXPECT_TRUE(cause == "fall" || cause == "spike" || cause == "laser" || cause == "limit" || cause == "timeout") << r;
        total += score;
        best = std::max(best, score);
        scoring += score > 0;
    }
    EXPECT_GT(scoring, 0);
    const std::string& summary = first.lines.back();
    EXPECT_TRUE(nlohmann::json::parse(summary).value("summary", false)) << summary;
    EXPECT_EQ(field(summary, "runs"), runs);
    EXPECT_EQ(field(summary, "totalScore"), total);
    EXPECT_EQ(field(summary, "bestScore"), best);
    EXPECT_NEAR(field(summary, "meanScore"), static_cast<double>(total) / runs, 0.01);

    // Nothing was spent, so the balance and the all-time total are the runs' scores added up.
    auto store = PrefStore::open(a.path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(keys::currentScore), total);
    EXPECT_EQ(store->getInt(keys::overallScore), total);
    EXPECT_EQ(store->getInt(keys::highScore), best);
    EXPECT_EQ(store->getInt(keys::totalGames), runs);
}

// Runs played from a store holding 400 gems and three shields and aimers; what the runs and the store came to.
struct SeededPlay {
    std::vector<RunRecord> runs;
    int balanceBefore = 0;
    int balanceAfter = 0;
    int stockAfter = 0;  // shields and aimers left
};

SeededPlay playFromSeededStore(bool spend, int runs, long frameLimit = 0, const std::filesystem::path& events = {}) {
    GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = 3, .eventsFile = events});
    session.store().setInt(keys::currentScore, 400);
    session.store().setInt("amountOfShields", 3);
    session.store().setInt("amountOfAimers", 3);
    session.scene().requestReload();
    session.frame(FrameInput{}, 1.0f / 60.0f);
    SeededPlay out;
    out.balanceBefore = session.state().wallet().balance();
    playAutoplayRuns(session, AutoplayConfig{.runs = runs, .seed = 3, .frameLimit = frameLimit, .spend = spend},
                     [&](const RunRecord& r) { out.runs.push_back(r); });
    out.balanceAfter = session.store().getInt(keys::currentScore);
    out.stockAfter = session.store().getInt("amountOfShields") + session.store().getInt("amountOfAimers");
    return out;
}

TEST(Autoplay, APlayerWhoDoesNotSpendSpendsNothing) {
    const SeededPlay play = playFromSeededStore(false, 2);
    ASSERT_EQ(play.balanceBefore, 400);  // the scene read the seeded store
    int scores = 0;
    for (const RunRecord& r : play.runs) {
        EXPECT_EQ(r.continues, 0);
        EXPECT_EQ(r.gemsSpent, 0);
        EXPECT_EQ(runJson(r).find("gemsSpent"), std::string::npos);  // only a spender's lines carry it
        scores += r.score;
    }
    EXPECT_EQ(play.balanceAfter, play.balanceBefore + scores);
    EXPECT_EQ(play.stockAfter, 6);
}

// A spending player from a store with gems to spend: over a few seeded runs it shops (stocks and looks), equips a
// look, watches the gems video and the continue video, continues by video and by gems and uses its stock, all by
// touch; the store and the flight record agree with its run lines.
TEST(Autoplay, ASpendingPlayerShopsWatchesBothVideosAndContinues) {
    TempDir dir("lv_autoplay_spend");
    const std::filesystem::path events = dir.path / "events.jsonl";
    std::vector<RunRecord> runs;
    int balanceBefore = 0, balanceAfter = 0;
    std::map<std::string, int> bought;  // stored "bought" flags of the looks the record says were sold
    {
        GameSession session(SessionConfig{.dataDir = dir.path, .seed = 3, .eventsFile = events});
        session.store().setInt(keys::currentScore, 600);
        session.store().setInt(keys::overallScore, 600);
        session.store().setInt("amountOfShields", 3);
        session.scene().requestReload();
        session.frame(FrameInput{}, 1.0f / 60.0f);
        balanceBefore = runState(session.scene()).wallet().balance();
        playAutoplayRuns(session, AutoplayConfig{.runs = 16, .seed = 3, .spend = true},
                         [&](const RunRecord& r) { runs.push_back(r); });
        balanceAfter = session.store().getInt(keys::currentScore);
        for (int i = 1; i < 10; ++i) {
            bought["ball" + std::to_string(i)] = session.store().getInt(indexedKey(keys::boughtBall, i));
            bought["pattern" + std::to_string(i)] = session.store().getInt(indexedKey(keys::boughtPattern, i));
        }
    }
    ASSERT_EQ(balanceBefore, 600);
    std::map<std::string, int> kinds, ways, rewards;
    int paid = 0, lookSales = 0;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string kind = e["event"];
        ++kinds[kind];
        if (kind == "continue") {
            ++ways[e["way"].get<std::string>()];
            paid += e["price"].get<int>();
        }
        if (kind == "ad_reward") ++rewards[e["placement"].get<std::string>()];
        if (kind == "purchase") {
            paid += e["price"].get<int>();
            const std::string item = e["item"];
            if (item.rfind("ball", 0) == 0 || item.rfind("pattern", 0) == 0) {
                ++lookSales;
                EXPECT_EQ(bought[item], 1) << item << " was sold but is not stored as owned";
            }
        }
    }
    EXPECT_GT(kinds["shop_open"], 0);
    EXPECT_GT(kinds["purchase"] - lookSales, 0);  // power-up units
    EXPECT_GT(lookSales, 0);
    EXPECT_GT(kinds["look_change"], 0);
    EXPECT_GT(rewards["gems"], 0);
    EXPECT_GT(rewards["continue"], 0);
    EXPECT_GT(ways["video"], 0);
    EXPECT_GT(ways["paid"], 0);
    EXPECT_GT(kinds["resume"], 0);
    // The run lines count what the record holds, and the balance is the runs' gems, the videos' 50 gems each and
    // nothing else, less what was paid (a video continue costs nothing).
    int purchases = 0, adsWatched = 0, continues = 0, spent = 0, scores = 0;
    for (const RunRecord& r : runs) {
        purchases += r.purchases;
        adsWatched += r.adsWatched;
        continues += r.continues;
        spent += r.gemsSpent;
        scores += r.score;
    }
    EXPECT_EQ(purchases, kinds["purchase"]);
    EXPECT_EQ(adsWatched, kinds["ad_reward"]);
    EXPECT_EQ(continues, kinds["continue"]);
    EXPECT_EQ(spent, paid);
    EXPECT_EQ(balanceAfter, balanceBefore + scores + 50 * rewards["gems"] - paid);
}

// The harness stops a run at its time limit as the game stops one; the spending player may then pay for a continue
// on the end panel, and the resumed run is ended through the game's own stop again, so the payment is saved.
TEST(Autoplay, AContinuePaidAfterTheTimeLimitReachesTheStore) {
    TempDir dir("lv_autoplay_limit");
    const std::filesystem::path events = dir.path / "events.jsonl";
    const SeededPlay play = playFromSeededStore(true, 3, 90, events);  // a limit of a second and a half
    // Between runs the player may watch the gems panel's video: 50 gems each.
    int gemsVideos = 0;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        gemsVideos += e["event"] == "ad_reward" && e["placement"] == "gems";
    }
    int spent = 0, scores = 0, continues = 0;
    for (const RunRecord& r : play.runs) {
        EXPECT_EQ(r.cause, "limit") << runJson(r);  // stopped while it was still playing
        spent += r.gemsSpent;
        scores += r.score;
        continues += r.continues;
    }
    ASSERT_GT(continues, 0) << "the player never paid after the limit, so this tests nothing";
    EXPECT_EQ(play.balanceAfter, play.balanceBefore + scores + 50 * gemsVideos - spent);
}

// Seeds whose runs once got stuck for ever (a ball at rest in flight, or carried sideways and rolled back): every run
// comes to an end of its own, and one ball lives in the scene at every frame.
TEST(Autoplay, SeedsThatOnceGotStuckEndEveryRunWithOneBall) {
    struct Case {
        std::uint64_t seed;
        int runs;
        bool spend;
        AdFault ads;
    };
    for (const Case c : {Case{1011, 49, false, AdFault::Normal}, Case{1106, 10, true, AdFault::Fail}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Settings settings;
        settings.simulatedAds.fault = c.ads;
        GameSession session(SessionConfig{.inMemoryStore = true, .seed = c.seed}, settings);
        AutoplayConfig config;
        config.runs = c.runs;
        config.seed = c.seed;
        config.spend = c.spend;
        int ended = 0;
        long framesWithAnotherBall = 0;
        playAutoplayRuns(
            session, config,
            [&](const RunRecord& r) {
                ++ended;
                EXPECT_TRUE(r.cause == "fall" || r.cause == "spike" || r.cause == "laser") << runJson(r);
            },
            [&](double) { framesWithAnotherBall += session.scene().findAll<BallScript>().size() != 1; });
        EXPECT_EQ(ended, c.runs);
        EXPECT_EQ(framesWithAnotherBall, 0);
    }
}

// The coverage line: what was pressed of what was shown, the buttons the game has that were never shown, each way of
// playing with its count or as missed, and every event kind of play reached or missed; a kind outside play (a
// damaged store's) is neither, and a kind the list does not know yet is shown as reached.
TEST(Autoplay, TheCoverageLineSaysWhatWasReachedAndWhatWasMissed) {
    AutoplayCoverage c;
    c.screens = {"menu", "settings"};
    c.buttonsKnown = {"Settings Button", "Setting sound", "Setting gameSpeed", "Watch Best Button"};
    c.buttonsShown = {"Settings Button", "Setting sound", "Setting gameSpeed"};
    c.buttonsPressed = {"Settings Button", "Setting gameSpeed"};
    c.inputs = {{"touch pull", 12}, {"key press", 3}, {"pad pull", 0}};
    std::map<std::string, long, std::less<>> events = {
        {"run_start", 2}, {"setting_change", 4}, {"store_error", 1}, {"key", 9}, {"a_new_kind", 1}};
    const nlohmann::json line = nlohmann::json::parse(coverageJson(c, events));
    EXPECT_EQ(line["buttonsNotPressed"], nlohmann::json({"Setting sound"}));
    EXPECT_EQ(line["buttonsNeverShown"], nlohmann::json({"Watch Best Button"}));
    EXPECT_EQ(line["inputs"], nlohmann::json({{"touch pull", 12}, {"key press", 3}}));
    EXPECT_EQ(line["inputsMissed"], nlohmann::json({"touch press", "key pull", "pad pull", "pad press"}));
    EXPECT_EQ(line["events"], nlohmann::json({{"run_start", 2}, {"setting_change", 4}, {"a_new_kind", 1}}));
    const std::vector<std::string> missed = line["eventsMissed"];
    EXPECT_NE(std::find(missed.begin(), missed.end(), "settings_open"), missed.end());
    EXPECT_NE(std::find(missed.begin(), missed.end(), "launch"), missed.end());
    for (const char* outside : {"store_error", "key", "pad", "save"})
        EXPECT_EQ(std::find(missed.begin(), missed.end(), outside), missed.end()) << outside;
}

// A spending player who opens the settings screen between runs, played by touch, by the keys and by a pad at frame
// rates of their own: its pulls are made by those hands alone and land, the choices it leaves changed are the store's
// and play on, and each run replays from its replay file to where it ended.
TEST(Autoplay, SettingsKeysAndPadPlayOnAndEachRunReplaysFromItsFile) {
    struct Case {
        const char* hands;
        AutoplayHabits habits;
        float fps;
    };
    const Case cases[] = {{"touch", {.settings = 1.0f, .keys = 0.0f, .pad = 0.0f}, 60.0f},
                          {"key", {.settings = 1.0f, .keys = 1.0f, .pad = 0.0f}, 30.0f},
                          {"pad", {.settings = 1.0f, .keys = 0.0f, .pad = 1.0f}, 144.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hands);
        TempDir dir(std::string("lv_autoplay_hands_") + c.hands);
        const std::filesystem::path events = dir.path / "events.jsonl";
        constexpr int runs = 2;
        std::vector<RunRecord> records;
        AutoplayCoverage coverage;
        PlayerSettings after;
        {
            GameSession session(SessionConfig{.dataDir = dir.path, .seed = 3, .eventsFile = events});
            AutoplayConfig config{.runs = runs, .seed = 3, .fps = c.fps};
            config.spend = true;
            config.coverage = &coverage;
            config.habits = c.habits;
            playAutoplayRuns(session, config, [&](const RunRecord& r) { records.push_back(r); });
            after = playerSettings(session.scene());
        }
        ASSERT_EQ(records.size(), static_cast<std::size_t>(runs));
        int catches = 0;
        for (const RunRecord& r : records) catches += r.catches;
        EXPECT_GE(catches, 4) << "its pulls landed";
        for (const char* way : {"touch", "key", "pad"})
            EXPECT_EQ(coverage.inputs[std::string(way) + " pull"] > 0, std::string(way) == c.hands) << way << " pulls";
        if (std::string(c.hands) != "touch") {
            EXPECT_GT(coverage.inputs[std::string(c.hands) + " press"], 0);
        }

        // Each choice as the record last set it is what the store holds.
        std::map<std::string, int> last;
        int opened = 0;
        std::ifstream in(events);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            opened += e["event"] == "settings_open";
            if (e["event"] == "setting_change")
                last[e["setting"]] = e["value"].is_boolean() ? e["value"].get<bool>() : e["value"].get<int>();
        }
        EXPECT_GE(opened, 1);
        ASSERT_FALSE(last.empty()) << "no choice was changed";
        const std::map<std::string, int> stored = {{"sound", after.sound()},
                                                   {"haptics", after.haptics()},
                                                   {"effectsVolume", after.effectsVolumePercent()},
                                                   {"loopsVolume", after.loopsVolumePercent()},
                                                   {"gameSpeed", after.gameSpeedPercent()},
                                                   {"pullSensitivity", after.pullSensitivityPercent()},
                                                   {"reducedMotion", after.reducedMotion()},
                                                   {"largerText", after.largerText()},
                                                   {"colourBlindHazards", after.colourBlindHazards()},
                                                   {"returnReminder", after.returnReminder(false)}};
        for (const auto& [setting, value] : last) EXPECT_EQ(stored.at(setting), value) << setting;

        for (int game = 1; game <= runs; ++game) {
            Replay replay;
            std::string error;
            ASSERT_TRUE(readReplayFile(dir.path / "replays" / ReplayRecorder::recentFile(game), replay, error)) << error;
            const ReplayCheck check = checkReplay(replay, Settings{});
            EXPECT_TRUE(check.same) << "game " << game << ": " << check.message;
        }
    }
}

}  // namespace
}  // namespace lv
