// Makes what the preference store wrote survive a power cut, off the game loop: a thread with connections of its
// own folds the write-ahead log into the file soon after each write (a fold syncs the log and the file), and it
// alone starts the log over, which SQLite does with a sync of the log's new header.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace lv {

// The game's connection only ever appends to the log, which never waits for the disk. SQLite starts a log over
// on the first commit after a fold has copied all of it, and that commit syncs the new header first (without it a
// power cut could mix new frames with old ones). So the thread keeps a read transaction open on the log (its pin),
// which stops any other connection from starting the log over, and starts it over itself: while it does, the game
// hands its writes to the thread, which commits them a few milliseconds later.
class StoreSyncer {
public:
    // How long the thread lets a burst of writes (the end of a run writes about ten values in one frame) gather
    // before it folds them, and how long it waits before trying again after a fold that could not finish.
    static constexpr std::chrono::milliseconds kGatherDelay{100};
    static constexpr std::chrono::milliseconds kRetryDelay{250};
    // A log this many frames long (about 4 KiB each, one a write; a run and a visit to the shop write about 20)
    // is started over after its next fold. Rarely, because the game hands its writes over meanwhile.
    static constexpr int kRestartFrames = 256;
    // Commits of handed-over values a restart makes at most before it gives the rest back to the game.
    static constexpr int kHandOverRounds = 4;

    // Starts the thread for the store file at `file`, which must already be in write-ahead-log mode and hold a log
    // of `logFrames` frames of which `foldedFrames` are folded, fewer than all: then the pin this takes before
    // returning keeps the log from being started over by anyone else.
    StoreSyncer(std::filesystem::path file, int logFrames, int foldedFrames);
    // Stops the thread once a fold under way is done, with every write handed to it committed (or given back).
    ~StoreSyncer();
    void stop();
    StoreSyncer(const StoreSyncer&) = delete;
    StoreSyncer& operator=(const StoreSyncer&) = delete;

    // The game's turn to write: held across a write on the game's connection, so that the thread never starts the
    // log over under it. The thread takes it only for a few instructions.
    std::unique_lock<std::mutex> gameTurn() { return std::unique_lock<std::mutex>(turnMutex_); }
    // With the game's turn held: true while the thread starts the log over, when the game must hand writes over.
    bool restarting(const std::unique_lock<std::mutex>& turn) const;
    // With the game's turn held: the thread commits this value for the game (a later one for the key wins).
    void handOver(const std::unique_lock<std::mutex>& turn, std::string_view key, std::int32_t value);
    // With the game's turn held: keys handed over whose commit failed; the store saves them itself.
    std::set<std::string, std::less<>> takeGivenBack(const std::unique_lock<std::mutex>& turn);

    // A commit on the game's connection has just returned, leaving `logFrames` frames in the log: it will be on
    // the disk within about kGatherDelay plus one fold. Never waits for the disk.
    void written(int logFrames);
    // Folds at once, without the gather delay (the game asks at a scene reload).
    void foldNow();
    // Waits until every write so far is on the disk and every foldNow() done, or the time is up; true when so.
    bool waitUntilSynced(std::chrono::milliseconds timeout);
    // Writes told so far (handed over ones included), and how many of them are known to be on the disk.
    std::uint64_t writes() const;
    std::uint64_t synced() const;
    // How often the thread has started the log over.
    std::uint64_t restarts() const;

private:
    void loop();
    bool openConnections();
    void closeConnections();
    bool pin();
    void unpin();
    bool fold(int targetFrames);
    void restartLog();
    bool commitForGame(const std::map<std::string, std::int32_t, std::less<>>& values, bool startsLogOver);
    static int onCommit(void* self, sqlite3*, const char*, int logFrames);

    const std::filesystem::path file_;
    sqlite3* folder_ = nullptr;  // folds, and commits what the game hands over
    sqlite3* pin_ = nullptr;     // holds the read transaction that pins the log
    sqlite3_stmt* upsert_ = nullptr;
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

    std::mutex turnMutex_;  // the game's turn; guards restarting_, handedOver_ and givenBack_
    bool restarting_ = false;
    std::map<std::string, std::int32_t, std::less<>> handedOver_;
    std::set<std::string, std::less<>> givenBack_;

    std::thread thread_;  // last: started once everything above is ready
};

}  // namespace lv
