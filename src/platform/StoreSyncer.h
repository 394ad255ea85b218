// Makes what the preference store wrote survive a power cut, off the game loop: a thread with its own connection
// folds the write-ahead log into the file soon after each write, and a fold syncs the log and the file to disk.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace lv {

class StoreSyncer {
public:
    // How long the thread lets a burst of writes (the end of a run writes about ten values in one frame) gather
    // before it folds them, and how long it waits before trying again after a fold that could not finish.
    static constexpr std::chrono::milliseconds kGatherDelay{100};
    static constexpr std::chrono::milliseconds kRetryDelay{250};

    // Starts the thread for the store file at `file`, which must already be in write-ahead-log mode.
    explicit StoreSyncer(std::filesystem::path file);
    // Stops the thread once a fold under way is done; writes not yet folded are left to the store's own fold.
    ~StoreSyncer();
    StoreSyncer(const StoreSyncer&) = delete;
    StoreSyncer& operator=(const StoreSyncer&) = delete;

    // A commit has just returned: it will be on the disk within about kGatherDelay plus one fold. Never waits for
    // the disk: it only takes a lock the thread holds for a few instructions at a time.
    void written();
    // Held while the store folds the log itself: no fold of the thread's runs at the same time, since SQLite turns
    // a second checkpointer away instead of making it wait.
    std::unique_lock<std::mutex> holdFolds() { return std::unique_lock<std::mutex>(foldMutex_); }
    // Marks every write so far as on the disk (the store has just folded the log itself).
    void foldedByStore();
    // Waits until every write so far is on the disk, or the time is up; true when they are.
    bool waitUntilSynced(std::chrono::milliseconds timeout);
    // Writes told so far, and how many of them are known to be on the disk.
    std::uint64_t writes() const;
    std::uint64_t synced() const;

private:
    void loop();
    bool foldOnce();

    const std::filesystem::path file_;
    mutable std::mutex mutex_;  // guards the counters and stop_
    std::condition_variable wake_;
    std::condition_variable progressed_;
    std::uint64_t writes_ = 0;
    std::uint64_t synced_ = 0;
    bool stop_ = false;
    std::mutex foldMutex_;
    std::thread thread_;  // last: started once everything above is ready
};

}  // namespace lv
