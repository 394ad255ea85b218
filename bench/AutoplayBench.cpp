// Headless autoplay throughput: simulated game seconds per wall-clock second over whole seeded runs (and per second
// of the thread's processor time), and the cost of the busiest frames (the autoplayer's planning and the course
// steps land in them).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameSession.h"

namespace lv {
namespace {

// The processor time this thread has used: on a busy machine the wall clock also counts the time the thread
// waited for a core, this does not.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// state.range(0) runs of one seed each; 50 runs in all over the seeds 1 to 50.
void BM_AutoplayRuns(benchmark::State& state) {
    const int runsPerSession = static_cast<int>(state.range(0));
    const int sessions = 50 / runsPerSession;
    const float fps = 60.0f;
    double simulated = 0.0, wall = 0.0, processor = 0.0;
    long runs = 0, frames = 0, catches = 0, launches = 0, score = 0;
    std::vector<double> frameTimes;
    for (auto _ : state) {
        frameTimes.clear();
        for (int i = 0; i < sessions; ++i) {
            GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = static_cast<std::uint64_t>(i + 1)});
            AutoplayConfig config;
            config.runs = runsPerSession;
            config.seed = static_cast<std::uint64_t>(i + 1);
            config.fps = fps;
            const double began = threadSeconds();
            playAutoplayRuns(
                session, config,
                [&](const RunRecord& r) {
                    ++runs;
                    frames += r.frames;
                    catches += r.catches;
                    launches += r.launches;
                    score += r.score;
                },
                [&](double seconds) {
                    frameTimes.push_back(seconds);
                    wall += seconds;
                });
            processor += threadSeconds() - began;
        }
        simulated += static_cast<double>(frameTimes.size()) / fps;
    }
    std::sort(frameTimes.begin(), frameTimes.end());
    auto percentile = [&](double q) {
        if (frameTimes.empty()) return 0.0;
        return frameTimes[std::min(frameTimes.size() - 1, static_cast<std::size_t>(q * frameTimes.size()))];
    };
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
    // The same over the thread's processor time (whole runs, the clock reads between frames included).
    state.counters["sim_s_per_cpu_s"] = processor > 0 ? simulated / processor : 0.0;
    state.counters["runs"] = static_cast<double>(runs) / state.iterations();
    state.counters["frames_per_run"] = runs ? static_cast<double>(frames) / runs : 0.0;
    state.counters["mean_score"] = runs ? static_cast<double>(score) / runs : 0.0;
    state.counters["catch_rate"] = launches ? static_cast<double>(catches) / launches : 0.0;
    state.counters["frame_p50_us"] = percentile(0.50) * 1e6;
    state.counters["frame_p99_us"] = percentile(0.99) * 1e6;
    state.counters["frame_p999_us"] = percentile(0.999) * 1e6;
    state.counters["frame_max_us"] = frameTimes.empty() ? 0.0 : frameTimes.back() * 1e6;
}
// One long session of 50 runs (the course and the store carry on from run to run), and 50 sessions of one run.
BENCHMARK(BM_AutoplayRuns)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lv
