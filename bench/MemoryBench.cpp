// Memory over time: the process's resident size and the heap in use after 100 headless autoplay runs in one
// session, and after state.range(0) runs; nothing the game keeps may grow with the number of runs played.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "app/GameSession.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

double residentMiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMiB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// One session on a store in a temporary directory, as the game plays: RSS and heap after run 100 and at the end.
void BM_MemoryOverRuns(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    double rss100 = 0, heap100 = 0, rssEnd = 0, heapEnd = 0;
    for (auto _ : state) {
        std::string pattern = (fs::temp_directory_path() / "lumivax-memory-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        {
            GameSession session(SessionConfig{.dataDir = pattern, .seed = 1});
            AutoplayConfig config;
            config.runs = runs;
            config.seed = 1;
            playAutoplayRuns(session, config, [&](const RunRecord& r) {
                if (r.run != 100 && r.run != runs) return;
                malloc_trim(0);
                (r.run == 100 ? rss100 : rssEnd) = residentMiB();
                (r.run == 100 ? heap100 : heapEnd) = heapMiB();
            });
        }
        fs::remove_all(pattern);
    }
    state.counters["rss_at_100_MiB"] = rss100;
    state.counters["rss_at_end_MiB"] = rssEnd;
    state.counters["rss_growth_pct"] = rss100 > 0 ? 100.0 * (rssEnd - rss100) / rss100 : 0.0;
    state.counters["heap_at_100_MiB"] = heap100;
    state.counters["heap_at_end_MiB"] = heapEnd;
    state.counters["heap_growth_pct"] = heap100 > 0 ? 100.0 * (heapEnd - heap100) / heap100 : 0.0;
}
BENCHMARK(BM_MemoryOverRuns)->Arg(400)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lv
