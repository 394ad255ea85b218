// The store's background thread: passive folds under a pin on the log, and the log's restarts while the game's
// writes wait.
#include "platform/StoreSyncer.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace lv {

namespace {

// The thread's connections may wait for the game's writes to end: they are never in the way of a frame.
constexpr int kBusyTimeoutMs = 200;

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

StoreSyncer::StoreSyncer(std::filesystem::path file, int logFrames, int foldedFrames)
    : file_(std::move(file)), logFrames_(logFrames), foldedTo_(foldedFrames) {
    // The pin is in place before the game's next write; a connection that cannot open is tried again by the thread.
    if (openConnections()) pin();
    thread_ = std::thread([this] { loop(); });
}

StoreSyncer::~StoreSyncer() {
    stop();
    closeConnections();
}

void StoreSyncer::stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StoreSyncer::waitOutRestart(std::unique_lock<std::mutex>& turn) {
    restarted_.wait(turn, [&] { return !restarting_; });
}

void StoreSyncer::written(int logFrames) {
    {
        std::lock_guard lock(mutex_);
        ++writes_;
        logFrames_ = logFrames;
    }
    wake_.notify_one();
}

void StoreSyncer::foldNow() {
    {
        std::lock_guard lock(mutex_);
        foldNow_ = true;
        ++foldRequests_;
    }
    wake_.notify_one();
}

bool StoreSyncer::waitUntilSynced(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = writes_, requests = foldRequests_;
    return progressed_.wait_for(lock, timeout, [&] { return synced_ >= target && foldsDone_ >= requests; });
}

std::uint64_t StoreSyncer::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::uint64_t StoreSyncer::synced() const {
    std::lock_guard lock(mutex_);
    return synced_;
}

std::uint64_t StoreSyncer::restarts() const {
    std::lock_guard lock(mutex_);
    return restarts_;
}

void StoreSyncer::restartAtEveryFold(std::function<void()> during) {
    std::lock_guard lock(mutex_);
    restartAtEveryFold_ = true;
    duringRestart_ = std::move(during);
}

int StoreSyncer::onCommit(void* self, sqlite3*, const char*, int logFrames) {
    auto* syncer = static_cast<StoreSyncer*>(self);
    std::lock_guard lock(syncer->mutex_);
    syncer->logFrames_ = logFrames;
    return SQLITE_OK;
}

bool StoreSyncer::openConnections() {
    if (folder_ && pin_) return true;
    closeConnections();
    auto open = [&](sqlite3** db) {
        if (sqlite3_open_v2(file_.c_str(), db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
        // Closing a connection of the thread must never fold or remove the log under the game's connection.
        sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(*db, kBusyTimeoutMs);
        return true;
    };
    // The folder commits as the game does (a commit only appends; the folds sync). After it starts the log over
    // it cuts the file back to 2 MiB, about twice what the log grows to between restarts: a log grown by a long
    // burst does not stay long, and the game's appends mostly land on blocks the file already has (growing a
    // file makes a write wait for the file system's journal while a sync is under way).
    bool ok = open(&folder_) && open(&pin_) && exec(folder_, "PRAGMA synchronous = NORMAL") &&
              exec(folder_, "PRAGMA journal_size_limit = 2097152");
    if (ok) {
        sqlite3_wal_autocheckpoint(folder_, 0);
        sqlite3_wal_hook(folder_, onCommit, this);
        ok = sqlite3_prepare_v3(pin_, "SELECT count(*) FROM (SELECT 1 FROM prefs LIMIT 1)", -1, SQLITE_PREPARE_PERSISTENT,
                                &pinRead_, nullptr) == SQLITE_OK;
    }
    if (!ok) closeConnections();
    return ok;
}

void StoreSyncer::closeConnections() {
    sqlite3_finalize(pinRead_);
    pinRead_ = nullptr;
    if (pin_) exec(pin_, "ROLLBACK");
    sqlite3_close(pin_);
    sqlite3_close(folder_);
    pin_ = folder_ = nullptr;
}

// A read transaction on the newest commit. Taken only while the log holds frames no fold has copied, it stands
// on one of the log's read marks, and SQLite starts no log over while such a reader is open.
bool StoreSyncer::pin() {
    unpin();
    if (!exec(pin_, "BEGIN")) return false;
    const int rc = sqlite3_step(pinRead_);
    sqlite3_reset(pinRead_);
    if (rc != SQLITE_ROW) {
        exec(pin_, "ROLLBACK");
        return false;
    }
    return true;
}

void StoreSyncer::unpin() {
    if (pin_ && !sqlite3_get_autocommit(pin_)) exec(pin_, "ROLLBACK");
}

void StoreSyncer::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || writes_ > synced_ || foldNow_; });
        if (stop_) return;
        if (!foldNow_ && wake_.wait_for(lock, kGatherDelay, [&] { return stop_ || foldNow_; }) && stop_) return;
        // Every write counted here has returned, so its frames are in the log the fold reads.
        const std::uint64_t target = writes_, requests = foldRequests_;
        const int targetFrames = logFrames_;
        const bool restart = logFrames_ >= kRestartFrames || restartAtEveryFold_;
        foldNow_ = false;
        lock.unlock();
        const bool folded = fold(targetFrames);
        if (folded && restart) restartLog();
        lock.lock();
        if (folded) {
            synced_ = std::max(synced_, target);
            foldsDone_ = std::max(foldsDone_, requests);
            progressed_.notify_all();
        } else {
            if (wake_.wait_for(lock, kRetryDelay, [&] { return stop_; })) return;
        }
    }
}

// One passive checkpoint: it syncs the log, copies every frame up to the pin into the file and syncs the file. It
// never blocks the game's writes, which go on appending to the log meanwhile. True when every frame up to
// `targetFrames` is in the file.
bool StoreSyncer::fold(int targetFrames) {
    int foldedTo = 0;
    {
        std::lock_guard lock(mutex_);
        foldedTo = foldedTo_;
    }
    if (targetFrames <= foldedTo) return true;
    // The log holds frames beyond the last fold, so moving the pin up to them is safe.
    if (!openConnections() || !pin()) return false;
    int logFrames = -1, copiedFrames = -1;
    const int rc = sqlite3_wal_checkpoint_v2(folder_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK || copiedFrames < 0) return false;
    std::lock_guard lock(mutex_);
    foldedTo_ = copiedFrames;
    return copiedFrames >= targetFrames;
}

// Starts the log over while the game's writes wait: the pin goes, a last fold copies what the game wrote since the
// previous one (usually nothing), and the thread's own commit starts the new log, syncing its header here and not
// on the game's thread. A write of the game that came meanwhile goes to the new log as soon as that commit is in.
void StoreSyncer::restartLog() {
    std::function<void()> during;
    {
        std::lock_guard lock(mutex_);
        during = duringRestart_;
    }
    {
        std::lock_guard turn(turnMutex_);
        restarting_ = true;
    }
    unpin();
    int logFrames = -1, copiedFrames = -1;
    const int rc = sqlite3_wal_checkpoint_v2(folder_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    if (rc == SQLITE_OK && logFrames >= 0 && copiedFrames == logFrames) {
        {
            std::lock_guard lock(mutex_);
            foldedTo_ = copiedFrames;
        }
        if (during) during();
        if (startNewLog()) {
            std::lock_guard lock(mutex_);
            foldedTo_ = 0;  // a new log: nothing in it is folded yet
            ++restarts_;
        }
    }
    // The log now holds a frame no fold has copied, so the pin stands on a read mark again. (When the commit
    // failed it may not, and the game's next commit may then start the log over itself, syncing on its thread.)
    pin();
    {
        std::lock_guard turn(turnMutex_);
        restarting_ = false;
    }
    restarted_.notify_all();
    wake_.notify_one();
}

// The commit that starts the new log: a write of the file's user version, which the store leaves at 0.
bool StoreSyncer::startNewLog() {
    bool ok = exec(folder_, "BEGIN IMMEDIATE") && exec(folder_, "PRAGMA user_version = 0") && exec(folder_, "COMMIT");
    if (!ok && !sqlite3_get_autocommit(folder_)) exec(folder_, "ROLLBACK");
    return ok;
}

}  // namespace lv
