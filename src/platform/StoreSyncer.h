// Makes what the preference store wrote survive a power cut, off the game loop: a thread with connections of its
// own folds the write-ahead log into the file soon after each write (a fold syncs the log and the file), and it
// alone starts the log over, which SQLite does with a sync of the log's new header.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace lv {

// The game's connection only ever appends to the log, which never waits for the disk. SQLite starts a log over
// on the first commit after a fold has copied all of it, and that commit syncs the new header first (without it a
// power cut could mix new frames with old ones). So the thread keeps a read transaction open on the log (its pin),
// which stops any other connection from starting the log over, and starts it over itself. While it does (one
// commit, a few milliseconds every few hundred writes) a write of the game waits for it: a write that has
// returned is in the log file, always, so a kill can never take it back.
class StoreSyncer {
public:
    // How long the thread lets a burst of writes (the end of a run writes about ten values in one frame) gather
    // before it folds them, and how long it waits before trying again after a fold that could not finish.
    static constexpr std::chrono::milliseconds kGatherDelay{100};
    static constexpr std::chrono::milliseconds kRetryDelay{250};
    // A log this many frames long (about 4 KiB each, one a commit; a run and a visit to the shop make a few) is
    // started over after its next fold. Rarely, because a write of the game waits while it is.
    static constexpr int kRestartFrames = 256;

    // Starts the thread for the store file at `file`, which must already be in write-ahead-log mode and hold a log
    // of `logFrames` frames of which `foldedFrames` are folded, fewer than all: then the pin this takes before
    // returning keeps the log from being started over by anyone else.
    StoreSyncer(std::filesystem::path file, int logFrames, int foldedFrames);
    // Stops the thread once a fold under way is done.
    ~StoreSyncer();
    void stop();
    StoreSyncer(const StoreSyncer&) = delete;
    StoreSyncer& operator=(const StoreSyncer&) = delete;

    // The game's turn to write: held across a write on the game's connection, so that the thread never starts the
    // log over under it. The thread takes it only for a few instructions.
    std::unique_lock<std::mutex> gameTurn() { return std::unique_lock<std::mutex>(turnMutex_); }
    // With the game's turn held: returns once the thread is not starting the log over, so that the game's next
    // commit goes to the log and never starts it over itself.
    void waitOutRestart(std::unique_lock<std::mutex>& turn);

    // A commit on the game's connection has just returned, leaving `logFrames` frames in the log: it will be on
    // the disk within about kGatherDelay plus one fold. Never waits for the disk.
    void written(int logFrames);
    // Folds at once, without the gather delay (the game asks at a scene reload).
    void foldNow();
    // Waits until every write so far is on the disk and every foldNow() done, or the time is up; true when so.
    bool waitUntilSynced(std::chrono::milliseconds timeout);
    // Writes told so far, and how many of them are known to be on the disk.
    std::uint64_t writes() const;
    std::uint64_t synced() const;
    // How often the thread has started the log over.
    std::uint64_t restarts() const;
    // For tests: every fold from now on starts the log over, and `during` runs on the thread while it does, at the
    // moment the game's writes must not go to the log.
    void restartAtEveryFold(std::function<void()> during);

private:
    void loop();
    bool openConnections();
    void closeConnections();
    bool pin();
    void unpin();
    bool fold(int targetFrames);
    void restartLog();
    bool startNewLog();
    static int onCommit(void* self, sqlite3*, const char*, int logFrames);

    const std::filesystem::path file_;
    sqlite3* folder_ = nullptr;  // folds, and makes the commit that starts a new log
    sqlite3* pin_ = nullptr;     // holds the read transaction that pins the log
    sqlite3_stmt* pinRead_ = nullptr;

    mutable std::mutex mutex_;  // guards the counters, the log's frame counts and the requests
    std::condition_variable wake_;
    std::condition_variable progressed_;
    std::uint64_t writes_ = 0;
    std::uint64_t synced_ = 0;
    int logFrames_ = 0;  // frames in the log after the latest commit
    int foldedTo_ = 0;   // frames the latest fold copied into the file
    bool foldNow_ = false;
    std::uint64_t foldRequests_ = 0;
    std::uint64_t foldsDone_ = 0;
    std::uint64_t restarts_ = 0;
    bool stop_ = false;
    bool restartAtEveryFold_ = false;
    std::function<void()> duringRestart_;

    std::mutex turnMutex_;  // the game's turn; guards restarting_
    std::condition_variable restarted_;
    bool restarting_ = false;

    std::thread thread_;  // last: started once everything above is ready
};

}  // namespace lv
