// Memory over time: the process's resident size and the heap in use after 100 headless autoplay runs in one
// session, and after state.range(0) runs; nothing the game keeps may grow with the number of runs played.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// One line of /proc/self/status in MiB ("RssAnon", "RssFile"): what of the resident size is the process's own
// memory and what is mapped files (the store's shared-memory index, the program and its libraries).
double statusMiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    double kib = 0;
    char line[256];
    const std::size_t length = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') kib = std::atof(line + length + 1);
    if (status) std::fclose(status);
    return kib / 1024.0;
}

double heapMiB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Blocks too big for the heap's arenas, which the allocator maps one by one.
double mappedBlocksMiB() {
    return static_cast<double>(mallinfo2().hblkhd) / (1024.0 * 1024.0);
}

// One session on a store in a temporary directory, as the game plays: RSS and heap after run 100 and at the end.
// The second argument, when not 0, caps each run at that many frames: the run is then stopped the way the game
// stops a run that goes on too long (the end panel, the autoplayer's touches, the scene reload), so that the
// store, the ads, the recorder and the reloads all cycle ten thousand times in a few minutes.
void BM_MemoryOverRuns(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    double rss100 = 0, heap100 = 0, rssEnd = 0, heapEnd = 0, seconds = 0, anon100 = 0, anonEnd = 0, file100 = 0, fileEnd = 0,
           mapped100 = 0, mappedEnd = 0;
    for (auto _ : state) {
        std::string pattern = (fs::temp_directory_path() / "lumivax-memory-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const auto began = std::chrono::steady_clock::now();
        {
            GameSession session(SessionConfig{.dataDir = pattern, .seed = 1});
            AutoplayConfig config;
            config.runs = runs;
            config.seed = 1;
            config.frameLimit = state.range(1);
            playAutoplayRuns(session, config, [&](const RunRecord& r) {
                if (r.run != 100 && r.run != runs) return;
                malloc_trim(0);
                (r.run == 100 ? rss100 : rssEnd) = residentMiB();
                (r.run == 100 ? heap100 : heapEnd) = heapMiB();
                (r.run == 100 ? anon100 : anonEnd) = statusMiB("RssAnon");
                (r.run == 100 ? file100 : fileEnd) = statusMiB("RssFile");
                (r.run == 100 ? mapped100 : mappedEnd) = mappedBlocksMiB();
            });
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        fs::remove_all(pattern);
    }
    state.counters["rss_at_100_MiB"] = rss100;
    state.counters["rss_at_end_MiB"] = rssEnd;
    state.counters["rss_growth_pct"] = rss100 > 0 ? 100.0 * (rssEnd - rss100) / rss100 : 0.0;
    state.counters["heap_at_100_MiB"] = heap100;
    state.counters["heap_at_end_MiB"] = heapEnd;
    state.counters["heap_growth_pct"] = heap100 > 0 ? 100.0 * (heapEnd - heap100) / heap100 : 0.0;
    state.counters["anon_at_100_MiB"] = anon100;
    state.counters["anon_at_end_MiB"] = anonEnd;
    state.counters["file_at_100_MiB"] = file100;
    state.counters["file_at_end_MiB"] = fileEnd;
    state.counters["mapped_at_100_MiB"] = mapped100;
    state.counters["mapped_at_end_MiB"] = mappedEnd;
    state.counters["seconds"] = seconds;
}
// Whole runs, and ten thousand runs capped at three seconds of play each.
BENCHMARK(BM_MemoryOverRuns)
    ->Args({400, 0})
    ->Args({2000, 0})
    ->Args({2000, 180})
    ->Args({10000, 180})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lv
