// Plays autoplayed runs one after another: stops a run that would never end, and prints the report of
// --headless --autoplay (one JSON line per run, then a summary line).
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/JsonNumbers.h"
#include "app/RunWatch.h"
#include "platform/DataDir.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/KeysForTools.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// A ball that lies still this long out of every slingshot will not move again by itself.
constexpr float kStuckSeconds = 10.0f;

}  // namespace

std::unique_ptr<InputSource> makeAutoplayer(float skill, std::uint64_t seed, bool spend) {
    return std::make_unique<Autoplayer>(skill, seed, spend);
}

CatchSpread catchSpread(std::vector<int> catches) {
    CatchSpread out;
    if (catches.empty()) return out;
    std::sort(catches.begin(), catches.end());
    const std::size_t n = catches.size();
    // Nearest rank: the smallest value with at least that share of the runs at or below it.
    auto rank = [&](double share) {
        const auto k = static_cast<std::size_t>(std::ceil(share * static_cast<double>(n)));
        return static_cast<double>(catches[std::clamp<std::size_t>(k, 1, n) - 1]);
    };
    out.median = n % 2 == 1 ? catches[n / 2] : (catches[n / 2 - 1] + catches[n / 2]) / 2.0;
    out.p10 = rank(0.1);
    out.p90 = rank(0.9);
    return out;
}

void playAutoplayRuns(GameSession& session, const AutoplayConfig& config, const std::function<void(const RunRecord&)>& onRun,
                      const std::function<void(double)>& onFrame) {
    Scene& scene = session.scene();
    const float dt = 1.0f / (config.fps > 0.0f ? config.fps : 60.0f);
    const long limit = config.frameLimit > 0 ? config.frameLimit : static_cast<long>(300.0f / dt);
    auto player = std::make_unique<Autoplayer>(config.skill, config.seed, config.spend, config.habits);
    // A spending player's lines carry what it bought and watched, as the recorder counts them.
    EventRecorder& recorder = scene.recorder();
    if (config.spend || config.coverage) recorder.countEvents();
    auto counted = [&](const char* event) {
        const auto it = recorder.counts().find(event);
        return it == recorder.counts().end() ? 0L : it->second;
    };
    double elapsed = 0.0;
    for (int run = 1; run <= config.runs; ++run) {
        RunWatch watch;
        watch.record.run = run;
        watch.record.seed = config.seed;
        watch.record.spending = config.spend;
        const long purchasesBefore = counted("purchase"), adsBefore = counted("ad_reward");
        const std::uint64_t load = scene.loadCount();
        bool timedOut = false;
        long timedOutAt = 0;
        int catchesSeen = 0;
        long lastCatchAt = 0;  // the frame of the run's last catch (its start, before the first)
        while (scene.loadCount() == load) {
            const auto began = onFrame ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            FrameInput input = player->next(scene, elapsed);
            session.phone().takeInput(input, scene.input().screenSize());  // a full-screen ad takes the press
            session.frame(input, dt);
            elapsed += dt;
            if (RunState& state = runState(scene); state.gameUI().levelIndex() < config.startLevel)
                state.gameUI(KeysForTools::gameUI()).height = config.startLevel + 1;
            if (onFrame) onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            if (scene.loadCount() != load) break;
            watch.frame(scene);
            if (watch.record.catches != catchesSeen) {
                catchesSeen = watch.record.catches;
                lastCatchAt = watch.record.frames;
            }
            // A run that goes on for ever, or whose ball lies still somewhere out of every slingshot (on top of a
            // wall), is stopped as the game stops one; the autoplayer then ends it by touch. One still climbing
            // when its time is up ends at its "limit"; one that has not been caught for a while is a "timeout".
            if (!timedOut && (watch.record.frames >= limit || watch.stillSeconds(dt) > kStuckSeconds)) {
                timedOut = true;
                timedOutAt = watch.record.frames;
                // A spending player whose time is up on the end panel (a continue's video takes seconds) was playing.
                const bool onEndPanel = config.spend && runState(scene).ball().stop;
                session.stopRunFromOutside();
                // The time since the last catch in the game's time: a slower game speed spaces the catches out.
                const bool climbing =
                    onEndPanel ||
                    (watch.stillSeconds(dt) <= kStuckSeconds &&
                     static_cast<float>(watch.record.frames - lastCatchAt) * dt * scene.time().gameSpeed <= kStuckSeconds);
                watch.record.cause = climbing ? "limit" : "timeout";
                watch.record.endLevel = runState(scene).gameUI().levelIndex();
            }
            if (timedOut && watch.record.frames >= timedOutAt + static_cast<long>(10.0f / dt)) {
                if (BallScript* ball = scene.find<BallScript>()) {
                    // A continue paid on the end panel may have resumed the run: it is stopped the game's way
                    // again, so that what the continue cost is saved, before the run is ended.
                    session.stopRunFromOutside();
                    ball->EndGame();
                } else {
                    scene.requestReload();
                }
            }
        }
        if (watch.record.cause.empty()) watch.record.cause = "timeout";
        watch.record.purchases = static_cast<int>(counted("purchase") - purchasesBefore);
        watch.record.adsWatched = static_cast<int>(counted("ad_reward") - adsBefore);
        if (onRun) onRun(watch.record);
    }
    if (config.coverage) *config.coverage = player->coverage();
}

namespace {

// Every kind of event the flight recorder counts in play. Not among them: "store_error" (a damaged store, which no
// play makes), "replay_watch" (the window's), and "save", "key" and "pad", written only with a flight record's file
// (the coverage's inputs count the keys' and the pad's use).
constexpr const char* kRecorderEvents[] = {
    "run_start",     "launch",         "catch",        "gem",           "pickup",
    "death",         "run_stop",       "scene_reload", "powerup_start", "powerup_end",
    "net_catch",     "pause",          "resume",       "continue",      "countup_end",
    "shop_open",     "purchase",       "refused",      "look_change",   "menu_open",
    "sound_toggle",  "rate_prompt",    "link_open",    "share",         "reminder_scheduled",
    "sample",        "ad_request",     "ad_loaded",    "ad_failed",     "ad_shown",
    "ad_closed",     "ad_reward",      "wallet",       "screen_wake",   "vibrate",
    "settings_open", "setting_change", "language"};
constexpr const char* kOutsidePlay[] = {"store_error", "replay_watch", "save", "key", "pad"};

}  // namespace

std::string coverageJson(const AutoplayCoverage& coverage, const std::map<std::string, long, std::less<>>& events) {
    nlohmann::ordered_json reached = nlohmann::ordered_json::object(), missed = nlohmann::ordered_json::array();
    for (const char* kind : kRecorderEvents) {
        const auto it = events.find(kind);
        if (it == events.end())
            missed.push_back(kind);
        else
            reached[kind] = it->second;
    }
    // Kinds the game recorded that the list above does not know: a new event to add to it.
    for (const auto& event : events) {
        const std::string& kind = event.first;  // a name of its own: the lambda below cannot capture a binding
        auto named = [&](const char* k) { return kind == k; };
        if (std::none_of(std::begin(kRecorderEvents), std::end(kRecorderEvents), named) &&
            std::none_of(std::begin(kOutsidePlay), std::end(kOutsidePlay), named))
            reached[kind] = event.second;
    }
    nlohmann::ordered_json unpressed = nlohmann::ordered_json::array(), unseen = nlohmann::ordered_json::array();
    for (const std::string& b : coverage.buttonsShown)
        if (!coverage.buttonsPressed.count(b)) unpressed.push_back(b);
    for (const std::string& b : coverage.buttonsKnown)
        if (!coverage.buttonsShown.count(b) && !coverage.buttonsPressed.count(b)) unseen.push_back(b);
    nlohmann::ordered_json inputs = nlohmann::ordered_json::object(), inputsMissed = nlohmann::ordered_json::array();
    for (const char* way : kAutoplayInputs) {
        const auto it = coverage.inputs.find(way);
        if (it == coverage.inputs.end() || it->second == 0)
            inputsMissed.push_back(way);
        else
            inputs[way] = it->second;
    }
    const nlohmann::ordered_json line = {{"coverage", true},
                                         {"screens", coverage.screens},
                                         {"buttonsPressed", coverage.buttonsPressed},
                                         {"buttonsNotPressed", unpressed},
                                         {"buttonsNeverShown", unseen},
                                         {"inputs", inputs},
                                         {"inputsMissed", inputsMissed},
                                         {"events", reached},
                                         {"eventsMissed", missed}};
    return line.dump();
}

int runHeadlessAutoplay(const AppOptions& options, const Settings& settings) {
    SessionConfig sc;
    sc.dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    sc.seed = options.seed.value_or(1);
    sc.verbose = options.verbose;
    sc.eventsFile = options.events;
    sc.language = options.language;
    sc.dailyDay = options.daily;
    sc.clockDay = options.date;
    // The store reports its own problems on stderr when it opens them; the session's report is not printed again.
    GameSession session(sc, settings);
    if (!session.eventsError().empty()) {
        std::fprintf(stderr, "lumivax: %s\n", session.eventsError().c_str());
        return 1;
    }

    AutoplayConfig config;
    config.runs = options.runs;
    config.seed = sc.seed;
    config.fps = options.fps;
    config.skill = options.autoplaySkill;
    config.spend = options.autoplaySpend;
    AutoplayCoverage coverage;
    if (config.spend) config.coverage = &coverage;
    std::vector<int> catches;
    long totalScore = 0, totalCatches = 0, totalLaunches = 0;
    int best = 0;
    playAutoplayRuns(session, config, [&](const RunRecord& r) {
        std::printf("%s\n", runJson(r).c_str());
        std::fflush(stdout);
        totalScore += r.score;
        totalCatches += r.catches;
        catches.push_back(r.catches);
        totalLaunches += r.launches;
        best = std::max(best, r.score);
    });
    const double n = options.runs > 0 ? options.runs : 1;
    const CatchSpread spread = catchSpread(catches);
    const nlohmann::ordered_json summary = {
        {"summary", true},
        {"runs", options.runs},
        {"seed", sc.seed},
        {"totalScore", totalScore},
        {"meanScore", rounded(totalScore / n, 2)},
        {"bestScore", best},
        {"meanCatches", rounded(totalCatches / n, 2)},
        {"catchRate", rounded(totalLaunches > 0 ? static_cast<double>(totalCatches) / totalLaunches : 0.0, 3)},
        {"skill", rounded(config.skill, 2)},
        {"medianCatches", rounded(spread.median, 1)},
        {"catchesP10", rounded(spread.p10, 0)},
        {"catchesP90", rounded(spread.p90, 0)}};
    std::printf("%s\n", summary.dump().c_str());
    if (config.spend) std::printf("%s\n", coverageJson(coverage, session.scene().recorder().counts()).c_str());
    return 0;
}

}  // namespace lv
