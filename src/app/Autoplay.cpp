// Plays autoplayed runs one after another: stops a run that would never end, and prints the report of
// --headless --autoplay (one JSON line per run, then a summary line).
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Autoplayer.h"
#include "app/GameSession.h"
#include "app/RunWatch.h"
#include "platform/DataDir.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "shared/ClassWide.h"

namespace lv {

namespace {

// A ball that lies still this long out of every slingshot will not move again by itself.
constexpr float kStuckSeconds = 10.0f;

}  // namespace

std::unique_ptr<InputSource> makeAutoplayer() {
    return std::make_unique<Autoplayer>();
}

void playAutoplayRuns(GameSession& session, const AutoplayConfig& config, const std::function<void(const RunRecord&)>& onRun,
                      const std::function<void(double)>& onFrame) {
    Scene& scene = session.scene();
    const float dt = 1.0f / (config.fps > 0.0f ? config.fps : 60.0f);
    const long limit = config.frameLimit > 0 ? config.frameLimit : static_cast<long>(300.0f / dt);
    auto player = makeAutoplayer();
    double elapsed = 0.0;
    for (int run = 1; run <= config.runs; ++run) {
        RunWatch watch;
        watch.record.run = run;
        watch.record.seed = config.seed;
        const std::uint64_t load = scene.loadCount();
        bool timedOut = false;
        long timedOutAt = 0;
        while (scene.loadCount() == load) {
            const auto began = std::chrono::steady_clock::now();
            FrameInput input = player->next(scene, elapsed);
            session.phone().takeInput(input, scene.input().screenSize());  // a full-screen ad takes the press
            session.frame(input, dt);
            elapsed += dt;
            if (onFrame) onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            if (scene.loadCount() != load) break;
            watch.frame(scene);
            // A run that goes on for ever, or whose ball lies still somewhere out of every slingshot (on top of a
            // wall), is stopped as the game stops one; the autoplayer then ends it by touch.
            if (!timedOut && (watch.record.frames >= limit || watch.stillSeconds(dt) > kStuckSeconds)) {
                timedOut = true;
                timedOutAt = watch.record.frames;
                if (BallScript* ball = scene.find<BallScript>(); ball && !classWide.ball.stop) ball->StopGame();
                watch.record.cause = "timeout";
            }
            if (timedOut && watch.record.frames >= timedOutAt + static_cast<long>(10.0f / dt)) {
                if (BallScript* ball = scene.find<BallScript>())
                    ball->EndGame();
                else
                    scene.requestReload();
            }
        }
        if (watch.record.cause.empty()) watch.record.cause = "timeout";
        if (onRun) onRun(watch.record);
    }
}

int runHeadlessAutoplay(const AppOptions& options, const Settings& settings) {
    SessionConfig sc;
    sc.dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    sc.seed = options.seed.value_or(1);
    sc.verbose = options.verbose;
    sc.eventsFile = options.events;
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
    long totalScore = 0, totalCatches = 0, totalLaunches = 0;
    int best = 0;
    playAutoplayRuns(session, config, [&](const RunRecord& r) {
        std::printf("%s\n", runJson(r).c_str());
        std::fflush(stdout);
        totalScore += r.score;
        totalCatches += r.catches;
        totalLaunches += r.launches;
        best = std::max(best, r.score);
    });
    const double n = options.runs > 0 ? options.runs : 1;
    std::printf(
        "{\"summary\": true, \"runs\": %d, \"seed\": %llu, \"totalScore\": %ld, \"meanScore\": %.2f, \"bestScore\": %d, "
        "\"meanCatches\": %.2f, \"catchRate\": %.3f}\n",
        options.runs, static_cast<unsigned long long>(sc.seed), totalScore, totalScore / n, best, totalCatches / n,
        totalLaunches > 0 ? static_cast<double>(totalCatches) / totalLaunches : 0.0);
    return 0;
}

}  // namespace lv
