// What a preference write costs a frame (median and worst of 10,000 writes), and what the between-frames
// checkpoint costs after them. Runs on a directory under the system's temp dir (TMPDIR), which should be on the
// same kind of disk the game uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/PrefStore.h"
#include "shared/PowerUp.h"
#include "shared/PrefKeys.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 10000;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "lumivax-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The keys a run's end and the shop write, so the table has its real size.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys = {std::string(lv::keys::currentScore), std::string(lv::keys::overallScore),
                                     std::string(lv::keys::highScore), std::string(lv::keys::totalGames),
                                     std::string(lv::keys::currentBall)};
    for (const lv::PowerUpDef& p : lv::kPowerUps) keys.emplace_back(p.stockKey);
    for (int i = 1; i < 9; ++i) keys.push_back(lv::indexedKey(lv::keys::boughtBall, i));
    return keys;
}

double percentile(std::vector<double>& sorted, double p) {
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

// One iteration is 10,000 writes, each timed on its own; the counters are per write, in microseconds.
// The argument is how many writes come between two checkpoints (0: none), as scene reloads would do.
void BM_SetIntLatency(benchmark::State& state) {
    const auto keys = gameKeys();
    const auto writesPerCheckpoint = static_cast<int>(state.range(0));
    std::vector<double> micros;
    micros.reserve(kWrites);
    for (auto _ : state) {
        TempDir dir;
        auto store = lv::PrefStore::open(dir.path());
        if (!store->persistent()) {
            state.SkipWithError("the store could not use a file");
            return;
        }
        micros.clear();
        for (int i = 0; i < kWrites; ++i) {
            if (writesPerCheckpoint > 0 && i > 0 && i % writesPerCheckpoint == 0) store->checkpoint();
            const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
            auto start = Clock::now();
            store->setInt(key, i);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        store.reset();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["p999_us"] = percentile(micros, 0.999);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_SetIntLatency)->Arg(0)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the store costs the game's thread in play: runs of a dozen writes (the end of a run, the shop, rewards),
// each followed by the scene reload's checkpoint() and a short pause, so that the background thread folds the log
// and restarts it again and again while the game writes. The worst write and the worst reload are what a frame
// can lose to the store; nothing on that thread should wait for the disk.
void BM_GameThreadStall(benchmark::State& state) {
    const auto keys = gameKeys();
    const auto runs = static_cast<int>(state.range(0));
    constexpr int kWritesPerRun = 12;
    std::vector<double> writes, reloads;
    double restarts = 0;
    for (auto _ : state) {
        TempDir dir;
        auto store = lv::PrefStore::open(dir.path());
        if (!store->persistent()) {
            state.SkipWithError("the store could not use a file");
            return;
        }
        writes.clear();
        reloads.clear();
        int value = 0;
        for (int run = 0; run < runs; ++run) {
            for (int i = 0; i < kWritesPerRun; ++i) {
                const std::string& key = keys[static_cast<std::size_t>(run * kWritesPerRun + i) % keys.size()];
                auto start = Clock::now();
                store->setInt(key, ++value);
                writes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
            auto start = Clock::now();
            store->checkpoint();
            reloads.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(run % 7 == 0 ? 150 : 4));
        }
        restarts = static_cast<double>(store->logRestarts());
        store.reset();
    }
    std::sort(writes.begin(), writes.end());
    std::sort(reloads.begin(), reloads.end());
    state.counters["write_median_us"] = percentile(writes, 0.5);
    state.counters["write_p999_us"] = percentile(writes, 0.999);
    state.counters["write_max_us"] = writes.back();
    state.counters["reload_median_us"] = percentile(reloads, 0.5);
    state.counters["reload_max_us"] = reloads.back();
    state.counters["log_restarts"] = restarts;
}
BENCHMARK(BM_GameThreadStall)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// checkpoint() after the argument's number of writes: 20 is about what a run and a visit to the shop write
// between two scene reloads; 10,000 is far longer a log than the game ever lets build up.
void BM_CheckpointAfterWrites(benchmark::State& state) {
    const auto keys = gameKeys();
    const auto writes = static_cast<int>(state.range(0));
    double logBytes = 0;
    for (auto _ : state) {
        TempDir dir;
        auto store = lv::PrefStore::open(dir.path());
        for (int i = 0; i < writes; ++i) store->setInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
        std::error_code ec;
        logBytes = static_cast<double>(fs::file_size(store->path().string() + "-wal", ec));
        auto start = Clock::now();
        store->checkpoint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        store.reset();
    }
    state.counters["log_MB"] = logBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_CheckpointAfterWrites)->Arg(20)->Arg(kWrites)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// What opening the store costs a launch: the data directory's lock, the integrity check and loading every row, for a
// file holding the argument's number of keys (about 40 is the game's own; 5,000 is far beyond it).
void BM_OpenStore(benchmark::State& state) {
    const auto keyCount = static_cast<int>(state.range(0));
    TempDir dir;
    {
        auto store = lv::PrefStore::open(dir.path());
        for (int i = 0; i < keyCount; ++i) store->setInt(lv::indexedKey("boughtBall", i), i);
    }
    for (auto _ : state) {
        auto store = lv::PrefStore::open(dir.path());
        benchmark::DoNotOptimize(store->getInt("boughtBall1"));
    }
}
BENCHMARK(BM_OpenStore)->Arg(40)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
