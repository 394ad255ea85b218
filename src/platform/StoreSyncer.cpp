// The store's background fold: a passive checkpoint on a connection of its own, run soon after each write.
#include "platform/StoreSyncer.h"

#include <sqlite3.h>

#include <algorithm>

namespace lv {

namespace {

// The thread's connection may wait for the game's writes to end: it is never in the way of a frame.
constexpr int kBusyTimeoutMs = 200;

}  // namespace

StoreSyncer::StoreSyncer(std::filesystem::path file) : file_(std::move(file)), thread_([this] { loop(); }) {}

StoreSyncer::~StoreSyncer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreSyncer::written() {
    {
        std::lock_guard lock(mutex_);
        ++writes_;
    }
    wake_.notify_one();
}

void StoreSyncer::foldedByStore() {
    {
        std::lock_guard lock(mutex_);
        synced_ = writes_;
    }
    progressed_.notify_all();
}

bool StoreSyncer::waitUntilSynced(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = writes_;
    return progressed_.wait_for(lock, timeout, [&] { return synced_ >= target; });
}

std::uint64_t StoreSyncer::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::uint64_t StoreSyncer::synced() const {
    std::lock_guard lock(mutex_);
    return synced_;
}

void StoreSyncer::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || writes_ > synced_; });
        if (stop_) return;
        if (wake_.wait_for(lock, kGatherDelay, [&] { return stop_; })) return;
        // Every write counted here has returned, so its frames are in the log the fold reads.
        const std::uint64_t target = writes_;
        lock.unlock();
        bool folded = false;
        {
            std::lock_guard fold(foldMutex_);
            folded = foldOnce();
        }
        lock.lock();
        if (folded) {
            synced_ = std::max(synced_, target);
            progressed_.notify_all();
        } else if (wake_.wait_for(lock, kRetryDelay, [&] { return stop_; })) {
            return;
        }
    }
}

// One passive checkpoint: it syncs the log, copies every frame it can into the file and syncs the file. It never
// blocks the game's writes, which go on appending to the log meanwhile. True when every frame was copied.
bool StoreSyncer::foldOnce() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Closing this connection must never fold or remove the log under the game's connection.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A connection finds the log only once it reads: before that a checkpoint has nothing to fold.
    int rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    int logFrames = -1, copiedFrames = -1;
    if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    sqlite3_close(db);
    return rc == SQLITE_OK && logFrames >= 0 && copiedFrames == logFrames;
}

}  // namespace lv
