// What a frame of the whole game costs in a live run while the camera climbs steadily over the generated
// course, low on it and far up (50, 500 and 5,000 units), with how many objects live at each height. The
// course is meant to cost the same at any height: clean-up keeps the live count bounded. The autoplayer starts
// the run; from then on the ball is lifted back into the view whenever it is about to drop out of it, and a
// shield put back as soon as it breaks keeps hazards from ending the run, so hazards still spawn, move and are
// hit while the camera is carried up. The level index is held fixed for each run (0,
// the sparsest course, or 5, the densest), so the three heights are compared on the same course mix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClimbPerFrame = 0.1f;     // 6 units a second, about a catch every second
constexpr float kApproachPerFrame = 0.5f;  // slow enough for the course to keep one step per frame ahead
constexpr int kTimedFrames = 1800;         // 30 s of play, 180 units of climb, some 40 course steps

bool live(GameSession& session) {
    const BallShared& run = session.state().ball();
    return run.started && !run.dead && !run.stop;
}

// One frame of the live run with the camera's target at `height` and the course rolled at `level`.
void climbTo(GameSession& session, float height, int level) {
    if (BallScript* ball = session.scene().find<BallScript>()) {
        if (!session.state().powerUps().shield) ball->SetShield();
        // Lifted back into the view before it can drop out of it: the camera climbs faster than it flies.
        Body* body = ball->object().body();
        if (body && ball->object().position().y < session.state().camera().bottomEdge() + 1.5f) {
            body->setPosition(Vec2{ball->object().position().x, session.state().camera().cameraPos.y});
            body->setVelocity({body->velocity().x, 12.0f});
        }
    }
    RunState& state = session.state();
    state.aimCamera(height);
    state.gameUI(KeysForTools::gameUI()).height = level + 1;
    session.frame(FrameInput{}, kFrame);
}

// The median frame cost at a height, in microseconds, or a negative number when the run could not be kept live.
struct Sample {
    double frameUs = -1;
    double objects = 0;
    std::size_t mostObjects = 0;
    bool stayedLive = false;
};

Sample sampleAt(float start, int level) {
    SessionConfig config;
    config.inMemoryStore = true;
    config.seed = 7;
    GameSession session(config);
    // The autoplayer plays the start screen and the first launch.
    auto player = makeAutoplayer();
    double elapsed = 0;
    for (int f = 0; f < 3600 && !(live(session) && session.state().slingshot().started); ++f) {
        session.frame(player->next(session.scene(), elapsed), kFrame);
        elapsed += kFrame;
    }
    Sample out;
    if (!live(session)) return out;
    float height = std::max(session.state().camera().pos.y, 0.0f);
    while (height < start) {
        height = std::min(start, height + kApproachPerFrame);
        climbTo(session, height, level);
    }
    for (int i = 0; i < 120; ++i) climbTo(session, height, level);  // settle at the sampling height
    std::vector<double> us;
    us.reserve(kTimedFrames);
    for (int i = 0; i < kTimedFrames; ++i) {
        height += kClimbPerFrame;
        const auto t0 = std::chrono::steady_clock::now();
        climbTo(session, height, level);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        const std::size_t count = session.scene().objectCount();
        out.objects += static_cast<double>(count);
        out.mostObjects = std::max(out.mostObjects, count);
    }
    // The median frame: a shared machine's preemptions land in a few frames and would swamp a mean.
    std::nth_element(us.begin(), us.begin() + kTimedFrames / 2, us.end());
    out.frameUs = us[kTimedFrames / 2];
    out.objects /= kTimedFrames;
    out.stayedLive = live(session);
    return out;
}

void BM_CourseClimb(benchmark::State& state) {
    const float start = static_cast<float>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    Sample s;
    for (auto _ : state) {
        s = sampleAt(start, level);
        if (s.frameUs < 0) {
            state.SkipWithError("the autoplayer did not get the run going");
            return;
        }
        state.SetIterationTime(s.frameUs * 1e-6);
    }
    state.counters["frame_us"] = s.frameUs;
    state.counters["objects"] = s.objects;
    state.counters["mostObjects"] = static_cast<double>(s.mostObjects);
    state.counters["live"] = s.stayedLive ? 1 : 0;
    state.counters["level"] = level;
}
BENCHMARK(BM_CourseClimb)
    ->ArgNames({"height", "level"})
    ->ArgsProduct({{50, 500, 5000}, {0, 5}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The frame cost far up over the cost low down, the two sampled in turns so that both see the same machine;
// the median of five turns.
void BM_CourseHighOverLow(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> ratios;
    bool stayedLive = true;
    for (auto _ : state) {
        ratios.clear();
        for (int turn = 0; turn < 5; ++turn) {
            const Sample low = sampleAt(50, level), high = sampleAt(5000, level);
            if (low.frameUs <= 0 || high.frameUs <= 0) {
                state.SkipWithError("the autoplayer did not get the run going");
                return;
            }
            ratios.push_back(high.frameUs / low.frameUs);
            stayedLive = stayedLive && low.stayedLive && high.stayedLive;
        }
        state.SetIterationTime(1.0);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["live"] = stayedLive ? 1 : 0;
    state.counters["level"] = level;
}
BENCHMARK(BM_CourseHighOverLow)->ArgName("level")->Arg(0)->Arg(5)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace lv
