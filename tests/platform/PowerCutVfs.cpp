// The power-cut VFS: every write, truncate and sync passes through to the default VFS, and a sync also copies the
// whole file to its image (written aside and renamed, so that a process killed while copying never leaves half
// an image).
#include "PowerCutVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace lv {

namespace fs = std::filesystem;

namespace {

// Null until install() has run, which also makes it the mark that the VFS is installed.
sqlite3_vfs* realVfs = nullptr;
// Static because SQLite keeps the pointer it is given at registration.
sqlite3_vfs cutVfs;
// One lock over every write and every image copy, so that an image is a file as it was between two writes.
std::mutex imageMutex;
// Each thread starts unwatched, so its syncs go to otherSyncCount until it calls
// watchThisThread().
thread_local bool watchedThread = false;
std::atomic<int> watchedSyncCount{0};
std::atomic<int> otherSyncCount{0};

// SQLite allocates szOsFile bytes for each open file. This header takes the front and the default
// VFS's own file object follows directly after it, where real() finds it. `base` must stay the
// first member, because SQLite passes a pointer to it and cut() casts that back.
struct CutFile {
    sqlite3_file base;
    char path[1024];  // empty for SQLite's nameless temporary files, which need no image
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CutFile* cut(sqlite3_file* f) {
    return reinterpret_cast<CutFile*>(f);
}

std::string imageOf(const char* path) {
    return std::string(path) + PowerCutVfs::kImageSuffix;
}

// Call with imageMutex held: two copies of the same file would share one ".new" name. The inner
// block closes the stream, so the bytes are handed to the system before the rename puts them in
// place.
void writeImage(const char* path, const std::string& bytes) {
    const std::string image = imageOf(path), aside = image + ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::rename(aside.c_str(), image.c_str());
}

// A file that does not exist reads as empty, which gives a newly created file an empty first
// image.
std::string bytesOf(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int cutClose(sqlite3_file* f) {
    int rc = cut(f)->real()->pMethods ? cut(f)->real()->pMethods->xClose(cut(f)->real()) : SQLITE_OK;
    return rc;
}
int cutRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return cut(f)->real()->pMethods->xRead(cut(f)->real(), out, amount, offset);
}
int cutWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    std::lock_guard lock(imageMutex);
    return cut(f)->real()->pMethods->xWrite(cut(f)->real(), data, amount, offset);
}
int cutTruncate(sqlite3_file* f, sqlite3_int64 size) {
    std::lock_guard lock(imageMutex);
    return cut(f)->real()->pMethods->xTruncate(cut(f)->real(), size);
}
// The count goes up before the lock and whatever the result, so it counts requests by calling
// thread. The lock then spans both the sync and the copy; otherwise a write landing between them
// would enter the image without having been synced. A failed sync leaves the previous image in
// force.
int cutSync(sqlite3_file* f, int flags) {
    ++(watchedThread ? watchedSyncCount : otherSyncCount);
    std::lock_guard lock(imageMutex);
    int rc = cut(f)->real()->pMethods->xSync(cut(f)->real(), flags);
    if (rc == SQLITE_OK && cut(f)->path[0]) writeImage(cut(f)->path, bytesOf(cut(f)->path));
    return rc;
}
int cutFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return cut(f)->real()->pMethods->xFileSize(cut(f)->real(), size);
}
int cutLock(sqlite3_file* f, int level) {
    return cut(f)->real()->pMethods->xLock(cut(f)->real(), level);
}
int cutUnlock(sqlite3_file* f, int level) {
    return cut(f)->real()->pMethods->xUnlock(cut(f)->real(), level);
}
int cutCheckReservedLock(sqlite3_file* f, int* out) {
    return cut(f)->real()->pMethods->xCheckReservedLock(cut(f)->real(), out);
}
int cutFileControl(sqlite3_file* f, int op, void* arg) {
    return cut(f)->real()->pMethods->xFileControl(cut(f)->real(), op, arg);
}
int cutSectorSize(sqlite3_file* f) {
    return cut(f)->real()->pMethods->xSectorSize(cut(f)->real());
}
int cutDeviceCharacteristics(sqlite3_file* f) {
    return cut(f)->real()->pMethods->xDeviceCharacteristics(cut(f)->real());
}
// Shared memory gets no image: it is only an index to the log, which SQLite can rebuild, and
// cutPower() deletes its file.
int cutShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return cut(f)->real()->pMethods->xShmMap(cut(f)->real(), region, size, extend, out);
}
int cutShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return cut(f)->real()->pMethods->xShmLock(cut(f)->real(), offset, n, flags);
}
void cutShmBarrier(sqlite3_file* f) {
    cut(f)->real()->pMethods->xShmBarrier(cut(f)->real());
}
int cutShmUnmap(sqlite3_file* f, int deleteFlag) {
    return cut(f)->real()->pMethods->xShmUnmap(cut(f)->real(), deleteFlag);
}
int cutFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return cut(f)->real()->pMethods->xFetch(cut(f)->real(), offset, amount, out);
}
int cutUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return cut(f)->real()->pMethods->xUnfetch(cut(f)->real(), offset, p);
}

// The entries are matched by position. Version 3 tells SQLite that the shared memory and fetch
// methods are present.
const sqlite3_io_methods cutMethods = {
    3,
    cutClose,
    cutRead,
    cutWrite,
    cutTruncate,
    cutSync,
    cutFileSize,
    cutLock,
    cutUnlock,
    cutCheckReservedLock,
    cutFileControl,
    cutSectorSize,
    cutDeviceCharacteristics,
    cutShmMap,
    cutShmLock,
    cutShmBarrier,
    cutShmUnmap,
    cutFetch,
    cutUnfetch,
};

int cutOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    CutFile* file = cut(f);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // file has methods of its own.
    file->base.pMethods = nullptr;
    file->path[0] = '\0';
    if (name && std::strlen(name) < sizeof file->path) {
        std::lock_guard lock(imageMutex);
        std::strcpy(file->path, name);
        // What was on the disk before this machine's session: the last sync of an earlier one.
        if (!fs::exists(imageOf(name))) writeImage(name, bytesOf(name));
    }
    int rc = realVfs->xOpen(realVfs, name, file->real(), flags, outFlags);
    if (file->real()->pMethods) file->base.pMethods = &cutMethods;
    return rc;
}

// Keeping the old image would bring the deleted file back with its old content at cutPower(). The
// delete counts as lasting at once, whatever syncDir says.
int cutDelete(sqlite3_vfs*, const char* name, int syncDir) {
    std::lock_guard lock(imageMutex);
    int rc = realVfs->xDelete(realVfs, name, syncDir);
    // A deleted log or journal leaves nothing to replay: an empty image stands for it.
    if (rc == SQLITE_OK) writeImage(name, "");
    return rc;
}

}  // namespace

void PowerCutVfs::install() {
    // A second call would find this VFS as the default and make it forward to itself without end.
    if (realVfs) return;
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the default VFS's other functions and its private data; only opening and
    // deleting are replaced.
    cutVfs = *realVfs;
    cutVfs.zName = "powercut";
    cutVfs.pNext = nullptr;
    cutVfs.szOsFile = static_cast<int>(sizeof(CutFile)) + realVfs->szOsFile;
    cutVfs.xOpen = cutOpen;
    cutVfs.xDelete = cutDelete;
    // The 1 makes it the default, so databases opened from here on use it without naming it.
    // Connections already open keep their old VFS.
    sqlite3_vfs_register(&cutVfs, 1);
}

void PowerCutVfs::watchThisThread() {
    watchedThread = true;
}

int PowerCutVfs::watchedSyncs() {
    return watchedSyncCount.load();
}

// A running total for the process, including a watched thread's syncs from before it was marked.
// Compare two readings to measure a period.
int PowerCutVfs::otherSyncs() {
    return otherSyncCount.load();
}

// Call once the writing process is dead. Each image is renamed over its file, which discards
// whatever was written after the last sync. This uses the images up, so the next session starts
// with fresh ones and a second call returns 0.
int PowerCutVfs::cutPower(const fs::path& dir) {
    int restored = 0;
    const std::string suffix = kImageSuffix;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().string();
        // A half-written copy ends in ".new" after the suffix, so it is passed over here and never
        // restored.
        if (!name.ends_with(suffix)) continue;
        fs::rename(entry.path(), name.substr(0, name.size() - suffix.size()));
        ++restored;
    }
    // The -shm index describes the log as it was before the cut and must not be paired with the
    // restored one. A removal that fails is ignored through `ec`.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().string().ends_with("-shm") || entry.path().string().ends_with(".new")) fs::remove(entry.path(), ec);
    return restored;
}

}  // namespace lv
