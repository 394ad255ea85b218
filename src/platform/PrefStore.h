// The preference store: the player's progress and settings as 32-bit integers under case-sensitive string keys,
// kept in an SQLite file that survives restarts and crashes.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DataDirLock.h"
#include "platform/StoreSyncer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lv {

// One copy of the game saves to a data directory at a time: the store holds the directory's lock (DataDirLock)
// for as long as it lives, and a store that finds the lock taken never writes the other copy's file. The store is
// used from the game loop's thread only. Every value is also held in memory, so a read never touches the disk
// and never fails.
//
// What survives what, for a store on a file:
// - A crash or a killed process: every write setInt has returned from.
// - A power cut or a system crash: every write that returned about a second before it (StoreSyncer::kGatherDelay
//   plus one fold of the log on a background thread, which syncs it to the disk), and everything written before
//   the store was closed. A cut can never leave the file damaged: at worst it takes back the last second of
//   writes, whole commits at a time.
// No write, read or checkpoint() syncs the disk on the caller's thread, nor starts the log over (which syncs): the
// background thread does both. A write waits only while that thread starts the log over (one commit with a sync,
// every few hundred writes), since a write that returned must be in the log. Only opening and closing the store
// sync on the caller's thread.
class PrefStore {
public:
    // Opens or creates <dataDir>/prefs.sqlite3, creating dataDir. Never throws: on a problem it writes one clear
    // message to `report` (appended, one line per problem) and to stderr, and carries on.
    // - Another copy of the game holds the directory: play goes on with the values on its file, read once at
    //   open, and nothing is written there; the store runs in memory.
    // - A file SQLite cannot open or read as a store is damaged: it is moved aside, never deleted, and play goes
    //   on with a fresh file.
    // - A row the game cannot use (a key that is not text, a value that is not a 32-bit integer) is reported, one
    //   line per row for the first ten and a count of the rest, and its key reads 0; the row stays in the file as
    //   it is until the game writes that key. Every other key loads.
    // - A lock that cannot be taken for another reason (no lock file can be made there) is reported, and the
    //   store saves all the same.
    // - A directory or file that cannot be used gives a store that runs in memory, starting from the values
    //   the file holds when it can still be read.
    static std::unique_ptr<PrefStore> open(const std::filesystem::path& dataDir, std::string* report = nullptr);
    // A store that keeps nothing after it is gone: for tests, and for when no file can be used.
    static std::unique_ptr<PrefStore> inMemory();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // A key that was never written reads 0.
    std::int32_t getInt(std::string_view key) const;
    // Every value as it reads now (a replay starts its run from them).
    std::map<std::string, std::int32_t> values() const { return {values_.begin(), values_.end()}; }
    // On the file when it returns: a process killed right after loses nothing. It only appends to the write-ahead
    // log, without syncing; a background thread folds the log into the file and syncs both soon after (see the
    // class comment for what a power cut keeps). While that thread starts the log over (one commit, every few
    // hundred writes) the write waits for it. A write that fails keeps the value in memory (reads see it) until a
    // later write or checkpoint() manages to save it. A problem is told on stderr the first time it happens in
    // the life of the store, however often writes fail or recover afterwards. Inside a batch, see below.
    void setInt(std::string_view key, std::int32_t value);

    // Writes that belong together (a run's end, a purchase, a reward): while a batch is open, setInt changes the
    // value in memory only (reads see it at once), and when the last open batch ends all of them reach the file
    // in one commit. A process killed before that keeps none of them, one killed after keeps them all. Batches
    // nest; only the outermost one commits. A failed commit keeps the values in memory, to be saved together by
    // the next write or checkpoint().
    class Batch {
    public:
        Batch(Batch&& other) noexcept : store_(std::exchange(other.store_, nullptr)) {}
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        ~Batch() {
            if (store_) store_->endBatch();
        }

    private:
        friend class PrefStore;
        explicit Batch(PrefStore& store) : store_(&store) {}
        PrefStore* store_;
    };
    [[nodiscard]] Batch batch();
    // Retries values a failed write left unsaved, and has the background thread fold the log into the file and
    // sync it at once: everything written before it survives a power cut a few milliseconds later. It never waits for the disk
    // (the game calls it at a scene reload). Closing the store folds and syncs on the caller's thread, and is on the disk when it
    // returns.
    void checkpoint();
    // Waits until every write so far is synced to the disk by the background thread and every checkpoint() so
    // far has been carried out, or the time is up; true when so (and always for a store in memory). For tests
    // and tools: the game never waits for it.
    bool waitUntilSynced(std::chrono::milliseconds timeout);

    // How often the background thread has started the log over in this store's life (for benchmarks and tests).
    std::uint64_t logRestarts() const { return syncer_ ? syncer_->restarts() : 0; }
    // For tests: the background thread starts the log over at every fold, and runs `during` on its own thread at
    // the moment the game's writes must not go to the log. Nothing for a store without that thread.
    void restartLogAtEveryFold(std::function<void()> during);

    // False when the store runs in memory: no file could be used, or another copy of the game holds it.
    bool persistent() const { return db_ != nullptr; }
    // The file this store saves to; empty when it runs in memory.
    const std::filesystem::path& path() const { return path_; }
    // Values held in memory only, because writing them failed.
    std::size_t unsavedCount() const { return unsaved_.size(); }
    // Why progress is not being saved right now, in a few words for the player ("the disk is full"), or empty
    // while saving works. It is set from open() on when the store cannot use a file, and while writes fail; it
    // clears when a retry saves everything. A store made by inMemory() reports no problem: nothing is meant to
    // be saved there.
    const std::string& problem() const { return problem_; }
    // The last message the store reported, or empty.
    const std::string& lastReport() const { return lastReport_; }
    // Called with each message the store tells from now on (a flight recorder listens); on the calling thread.
    std::function<void(const std::string&)> onReport;
    // Called with the values of each commit just before it is made (the one value of a write, or all of a
    // batch's), on the calling thread: a flight recorder listens, so that a kill test can tell what the file must
    // hold. A store in memory calls it too; a failed write tried again does not.
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    std::function<void(const Values&)> onSave;

    static constexpr std::string_view fileName = "prefs.sqlite3";

private:
    PrefStore() = default;

    enum class Opened { ok, damaged, unusable };
    void openIn(const std::filesystem::path& dataDir, std::string* report);
    Opened openFile(const std::filesystem::path& file, std::string& cause);
    bool loadValues(std::string& cause, bool& damaged);
    void readWithoutWriting(const std::filesystem::path& file, bool otherWriterRuns);
    bool prepareWrites(std::string& cause);
    bool writeValue(std::string_view key, std::int32_t value);
    bool step(sqlite3_stmt* statement);
    bool flushUnsaved();
    void endBatch();
    void writeFailed(std::string_view key);
    void close();
    void note(std::string message, std::string* report = nullptr);
    // Notes the message only the first time this kind of trouble comes up.
    void noteOnce(std::string_view trouble, std::string message);

    DataDirLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;
    std::set<std::string, std::less<>> batched_;  // written in the open batch, not yet on the file
    int batchDepth_ = 0;
    std::string lastError_;  // what the last failed write said
    int lastErrorCode_ = 0;
    std::vector<std::string> foreignRows_;  // the rows the last load read as 0, described for a message
    std::size_t foreignRowCount_ = 0;
    std::string problem_;
    std::set<std::string, std::less<>> told_;  // kinds of trouble already told
    std::string lastReport_;
    int logFrames_ = 0;                    // frames in the write-ahead log after the latest commit
    std::unique_ptr<StoreSyncer> syncer_;  // only while the store saves to a file
};

// The key of an indexed entry: the word directly followed by the index in decimal, without sign or leading zeros
// ("boughtBall", 3 -> "boughtBall3"). The game's indices are never negative; a negative one keeps its minus sign
// so that it can never land on the key of a real index.
std::string indexedKey(std::string_view word, int index);

}  // namespace lv
