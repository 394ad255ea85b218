// Fuzzes the store's loader with arbitrary bytes as prefs.sqlite3: whatever the file holds, the store opens
// without crashing and either saves to a usable file again, what it saves read back by the next launch, or says
// why it cannot.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PrefStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "lumivax-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    {
        std::ofstream out(dir / lv::PrefStore::fileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string report;
    {
        auto store = lv::PrefStore::open(dir, &report);
        // A file that is not a usable store is set aside and a fresh one takes over. One SQLite can read but will
        // only open read-only (a newer file format, say) is kept as it is, its values read, and the player told
        // that progress is not being saved: never silence.
        if (!store->persistent()) {
            if (report.empty() || store->problem().empty()) std::abort();
            return 0;
        }
        (void)store->getInt("highScore");
        store->setInt("fuzzMark", 12345);
        if (store->getInt("fuzzMark") != 12345 || store->unsavedCount() != 0) std::abort();
    }
    std::string again;
    auto next = lv::PrefStore::open(dir, &again);
    if (next->getInt("fuzzMark") != 12345) std::abort();
    return 0;
}
