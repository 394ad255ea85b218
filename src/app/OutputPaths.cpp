// The outputs' check against the data directory: the same file however it is spelt (relative, through a link, a
// hard link to it).
#include "app/OutputPaths.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/ReplayRecorder.h"
#include "platform/DataDir.h"
#include "platform/DataDirLock.h"
#include "platform/PrefStore.h"

namespace lv {

namespace fs = std::filesystem;

namespace {

// Asks the file system first, which sees through links and hard links, then falls back to
// comparing resolved paths; a path that cannot be resolved counts as different.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // Either may not exist yet: compare where they would be.
    const fs::path whereA = fs::weakly_canonical(fs::absolute(a, ec), ec);
    // Tested before the next call, which reuses `ec` and would clear this failure.
    if (ec) return false;
    const fs::path whereB = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && whereA == whereB;
}

}  // namespace

bool outputsClearOfDataDir(const AppOptions& o, std::string& error) {
    const fs::path dataDir = o.dataDir.empty() ? defaultDataDir() : fs::path(o.dataDir);
    // Kept as a string so that the suffixes below extend the file name itself; `/` would make them
    // entries inside a directory.
    const std::string store = (dataDir / PrefStore::fileName).string();
    std::vector<fs::path> ownFiles = {
        store, store + "-wal", store + "-shm", store + "-journal", dataDir / DataDirLock::fileName, dataDir / "reminders.json"};
    const fs::path replays = dataDir / ReplayRecorder::kDirName;
    ownFiles.push_back(replays / ReplayRecorder::kBestFile);
    // Recent runs are listed by slot, 0 to kRecentRuns - 1, whether or not a run has been recorded
    // there yet.
    for (int game = 0; game < ReplayRecorder::kRecentRuns; ++game) ownFiles.push_back(replays / ReplayRecorder::recentFile(game));
    const std::pair<std::string_view, const std::string*> outputs[] = {
        {"--events", &o.events}, {"--screenshot", &o.screenshot}, {"--course-map", &o.courseMap}};
    for (const auto& [option, file] : outputs) {
        // An empty name means the option was not given, so there is nothing to compare.
        if (file->empty()) continue;
        for (const fs::path& own : ownFiles) {
            if (!sameFile(*file, own)) continue;
            error = std::string(option) + " " + *file + " would write over the game's own file " + own.string() +
                    " and lose the progress kept there; write it outside the data directory's own files";
            // The first clash ends the check, so `error` names one option even if several collide;
            // on success it is left untouched.
            return false;
        }
    }
    return true;
}

}  // namespace lv
