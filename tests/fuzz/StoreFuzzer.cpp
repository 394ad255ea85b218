// Fuzzes the store's loader with arbitrary bytes as prefs.sqlite3 and its write-ahead log and shared-memory files:
// whatever the files hold, the store opens without crashing and either saves to a usable file again, what it
// saves read back by the next launch, or says why it cannot.
//
// An input that starts with "LVF3" is the three files in a row: two 32-bit little-endian lengths (the file's, the
// log's), then the file, the log, and the rest as the shared memory. Any other input is the file alone. The files live
// on a RAM disk (/dev/shm) when there is one: a store syncs when it opens and closes, and on a disk those syncs
// would make the fuzzer slow.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PrefStore.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::uint32_t lengthAt(const std::uint8_t* data) {
    return data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path ram = "/dev/shm";
        const fs::path base = fs::is_directory(ram, ec) && ::access(ram.c_str(), W_OK) == 0 ? ram : fs::temp_directory_path();
        std::string pattern = (base / "lumivax-fuzz-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / lv::PrefStore::fileName;
    constexpr std::size_t kHeader = 12;  // "LVF3" and the two lengths
    if (size < kHeader || std::memcmp(data, "LVF3", 4) != 0) {
        writeFile(file, data, size);
    } else {
        const std::size_t rest = size - kHeader;
        const std::size_t fileBytes = std::min<std::size_t>(lengthAt(data + 4), rest);
        const std::size_t logBytes = std::min<std::size_t>(lengthAt(data + 8), rest - fileBytes);
        const std::uint8_t* at = data + kHeader;
        writeFile(file, at, fileBytes);
        if (logBytes > 0) writeFile(file.string() + "-wal", at + fileBytes, logBytes);
        if (const std::size_t shmBytes = rest - fileBytes - logBytes; shmBytes > 0)
            writeFile(file.string() + "-shm", at + fileBytes + logBytes, shmBytes);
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
