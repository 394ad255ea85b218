// What a frame of the whole game costs while the camera climbs steadily over the generated course, low on it
// and far up (50, 500 and 5,000 units), with how many objects live at each height. The course is meant to
// cost the same at any height: clean-up keeps the live count bounded. The level index is held fixed for each
// run (0, the sparsest course, or 5, the densest), so the three heights are compared on the same course mix.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/GameSession.h"
#include "course/CameraMover.h"
#include "screens/GameUI.h"
#include "shared/ClassWide.h"

namespace lv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClimbPerFrame = 0.1f;     // 6 units a second, about a catch every second
constexpr float kApproachPerFrame = 0.5f;  // slow enough for the course to keep one step per frame ahead

// One frame with the camera's target at `height` and the course rolled at `level`.
void climbTo(GameSession& session, float height, int level) {
    classWide.camera.pos.y = height;
    classWide.gameUI.height = level + 1;
    session.frame(FrameInput{}, kFrame);
}

void BM_CourseClimb(benchmark::State& state) {
    const float start = static_cast<float>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    SessionConfig config;
    config.inMemoryStore = true;
    config.seed = 7;
    GameSession session(config);
    float height = 0.0f;
    while (height < start) {
        height = std::min(start, height + kApproachPerFrame);
        climbTo(session, height, level);
    }
    // Settle at the sampling height before timing.
    for (int i = 0; i < 120; ++i) climbTo(session, height, level);

    double objects = 0.0;
    std::size_t most = 0;
    for (auto _ : state) {
        height += kClimbPerFrame;
        climbTo(session, height, level);
        const std::size_t live = session.scene().objectCount();
        objects += static_cast<double>(live);
        most = std::max(most, live);
    }
    state.counters["objects"] = objects / static_cast<double>(state.iterations());
    state.counters["mostObjects"] = static_cast<double>(most);
    state.counters["level"] = classWide.gameUI.levelIndex();
}

// 1,800 frames (30 s of play, 180 units of climb, some 40 course steps) per sample.
BENCHMARK(BM_CourseClimb)
    ->ArgNames({"height", "level"})
    ->ArgsProduct({{50, 500, 5000}, {0, 5}})
    ->Iterations(1800)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lv
