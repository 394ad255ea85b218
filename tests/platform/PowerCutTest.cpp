// A power cut while the game plays: the store is never left damaged, and it keeps every write made about a
// second before the cut, and everything written before a checkpoint or the exit. The machine is a forked child on
// the power-cut VFS, which keeps only what was synced; the parent cuts the power once the child is dead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "PowerCutVfs.h"
#include "TestFiles.h"
#include "platform/PrefStore.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class PowerCutTest : public ::testing::Test {
protected:
    // Starts the machine: `body` runs in a child on the power-cut VFS until it calls powerGoes(), or until the
    // parent kills it.
    pid_t start(const std::function<void()>& body) {
        pid_t pid = fork();
        if (pid == 0) {
            PowerCutVfs::install();
            body();
            _exit(3);
        }
        return pid;
    }
    // In the child: the machine stops here, with nothing destroyed or closed.
    static void powerGoes() { raise(SIGKILL); }

    // Waits for the child to die and takes the power away from what it left.
    void cutPowerAfter(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the machine ended on its own: " << status;
        ASSERT_GT(PowerCutVfs::cutPower(dir), 0) << "the store never opened a file on the power-cut VFS";
    }

    // The store as the game finds it after the cut: it must open without a word (nothing damaged, nothing set
    // aside) and save again.
    std::unique_ptr<PrefStore> reopen() {
        std::string report;
        auto store = PrefStore::open(dir, &report);
        EXPECT_EQ(report, "");
        EXPECT_TRUE(store->persistent());
        return store;
    }

    test::TempDir temp{"lumivax-powercut"};
    const fs::path dir = temp.path();
};

TEST_F(PowerCutTest, WritesASecondOldSurviveAndTheLastOnesAreTakenBackWhole) {
    cutPowerAfter(start([&] {
        auto store = PrefStore::open(dir);
        // The end of a run, then the shop a second later.
        store->setInt("currentScore", 120);
        store->setInt("overallScore", 900);
        store->setInt("highScore", 75);
        store->setInt("amountOfShields", 2);
        std::this_thread::sleep_for(1s);
        store->setInt("boughtBall3", 1);
        store->setInt("currentScore", 20);
        std::this_thread::sleep_for(1s);
        // The power goes straight after the next reward: too soon for anything to reach the disk.
        store->setInt("currentScore", 45);
        store->setInt("overallScore", 925);
        powerGoes();
    }));
    auto store = reopen();
    EXPECT_EQ(store->getInt("highScore"), 75);
    EXPECT_EQ(store->getInt("amountOfShields"), 2);
    EXPECT_EQ(store->getInt("boughtBall3"), 1);
    // Taken back, both values together: the disk kept only what was synced.
    EXPECT_EQ(store->getInt("currentScore"), 20);
    EXPECT_EQ(store->getInt("overallScore"), 900);
}

TEST_F(PowerCutTest, TheExitIsOnTheDiskWhenItReturns) {
    cutPowerAfter(start([&] {
        auto store = PrefStore::open(dir);
        store->setInt("totalGames", 7);
        store->checkpoint();  // a scene reload: it asks for a fold, it does not wait for one
        store->setInt("currentScore", 33);
        store.reset();  // the player quits; the power goes at once
        powerGoes();
    }));
    auto store = reopen();
    EXPECT_EQ(store->getInt("totalGames"), 7);
    EXPECT_EQ(store->getInt("currentScore"), 33);
}

// The game's thread never asks the disk to sync while it plays, however the writes fall against the background
// thread's folds and restarts of the log: runs of quick writes, each ending in a scene reload, then a pause as
// long as a fold or shorter. Every value reaches the file all the same.
TEST_F(PowerCutTest, PlayNeverSyncsOnTheGamesThread) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = start([&] {
        close(fds[0]);
        auto store = PrefStore::open(dir);  // opening may sync: the game is not playing yet
        PowerCutVfs::watchThisThread();
        const int backgroundBefore = PowerCutVfs::otherSyncs();
        int value = 0;
        for (int run = 0; run < 60; ++run) {
            for (int i = 0; i < 40; ++i) {
                store->setInt(indexedKey("boughtBall", i % 12), ++value);
                std::this_thread::sleep_for(100us);
            }
            store->checkpoint();
            std::this_thread::sleep_for(std::chrono::milliseconds(run % 4 == 0 ? 150 : 3));
        }
        // A moment for the last writes to be folded and synced.
        for (int tries = 0; tries < 100; ++tries) {
            store->checkpoint();
            if (store->waitUntilSynced(100ms) && store->unsavedCount() == 0) break;
        }
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %d\n", PowerCutVfs::watchedSyncs(),
                                    PowerCutVfs::otherSyncs() - backgroundBefore, value, static_cast<int>(store->logRestarts()));
        if (write(fds[1], line, static_cast<std::size_t>(n)) != n) _exit(4);
        _exit(0);
    });
    close(fds[1]);
    char buffer[96] = {};
    const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int gameSyncs = -1, backgroundSyncs = -1, last = 0, restarts = 0;
    ASSERT_EQ(std::sscanf(buffer, "%d %d %d %d", &gameSyncs, &backgroundSyncs, &last, &restarts), 4) << buffer;
    EXPECT_EQ(gameSyncs, 0) << buffer;
    // Folds and restarts come less often on a busy machine, but they come.
    EXPECT_GT(backgroundSyncs, 10) << "the background thread hardly synced: the folds did not run; " << buffer;
    EXPECT_GE(restarts, 2) << "the log was hardly ever started over; " << buffer;

    // The child never closed the store: what it wrote is in the file and the log it left.
    std::string report;
    auto store = PrefStore::open(dir, &report);
    EXPECT_EQ(report, "");
    // The last run wrote key k last at the greatest i below 40 with i % 12 == k, and its final value is `last`.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(store->getInt(indexedKey("boughtBall", k)), last - 39 + k + 12 * ((39 - k) / 12)) << k;
}

// How slow the disk under the store is while a test runs: a thread writes a block and syncs it, as a fold does,
// over and over, and keeps the longest sync it saw. A machine busy with other writers can take far longer than a
// second for one sync; what the store promises is counted from the disk's own pace, not the wall clock alone.
class DiskPace {
public:
    explicit DiskPace(const fs::path& dir) : file_(dir / "disk-pace") {
        thread_ = std::thread([this] {
            const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0) return;
            const std::string block(4096, 'x');
            while (!stop_) {
                const auto from = std::chrono::steady_clock::now();
                if (pwrite(fd, block.data(), block.size(), 0) < 0 || fsync(fd) != 0) break;
                const auto took = std::chrono::steady_clock::now() - from;
                if (took > longest_.load()) longest_ = took;
                std::this_thread::sleep_for(20ms);
            }
            ::close(fd);
        });
    }
    ~DiskPace() {
        stop_ = true;
        thread_.join();
    }
    std::chrono::steady_clock::duration longestSync() const { return longest_; }

private:
    fs::path file_;
    std::atomic<bool> stop_{false};
    std::atomic<std::chrono::steady_clock::duration> longest_{std::chrono::steady_clock::duration::zero()};
    std::thread thread_;
};

// Writes every few milliseconds, as a busy run does, with the power cut at random moments (a fold under way, the
// log being restarted, a checkpoint at a scene reload): the file always opens, and no value older than a second
// is lost (on a disk that syncs in a few milliseconds; a write waits for at most a fold under way and the next
// one, so a slower disk stretches that second by two of its slowest syncs).
TEST_F(PowerCutTest, ACutAtAnyMomentLosesNothingOlderThanASecond) {
    std::mt19937 random(std::random_device{}());
    int checked = 0;
    for (int cutNo = 0; cutNo < 3; ++cutNo) {
        SCOPED_TRACE("cut " + std::to_string(cutNo));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = start([&] {
            close(fds[0]);
            auto store = PrefStore::open(dir);
            for (int games = store->getInt("totalGames") + 1;; ++games) {
                store->setInt("totalGames", games);
                // Tell the parent each value once it has returned, with the time on the clock both processes share.
                const long long at = std::chrono::steady_clock::now().time_since_epoch().count();
                char line[64];
                const int n = std::snprintf(line, sizeof line, "%d %lld\n", games, at);
                if (write(fds[1], line, static_cast<std::size_t>(n)) != n) _exit(4);
                if (games % 1000 == 0) store->checkpoint();  // a scene reload now and then
                std::this_thread::sleep_for(2ms);
            }
        });
        close(fds[1]);
        std::string told;
        char buffer[4096];
        // The machine's clock starts at its first write: opening the store on a busy disk can take a while.
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        ASSERT_GT(got, 0) << "the child never wrote";
        told.append(buffer, static_cast<std::size_t>(got));
        const auto runFor = std::chrono::milliseconds(std::uniform_int_distribution<int>(1200, 3000)(random));
        std::chrono::steady_clock::duration slowestSync;
        {
            DiskPace pace(dir);
            std::this_thread::sleep_for(runFor);
            kill(pid, SIGKILL);
            slowestSync = pace.longestSync();
        }
        const auto cutAt = std::chrono::steady_clock::now().time_since_epoch().count();
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        cutPowerAfter(pid);

        // The last value the child had written long enough before the cut.
        const auto safeAge = std::chrono::steady_clock::duration(1s) + 2 * slowestSync;
        int secondOld = 0;
        for (std::size_t at = 0; at < told.size();) {
            const std::size_t end = told.find('\n', at);
            if (end == std::string::npos) break;
            int games = 0;
            long long when = 0;
            if (std::sscanf(told.c_str() + at, "%d %lld", &games, &when) == 2 &&
                std::chrono::steady_clock::duration(cutAt - when) >= safeAge)
                secondOld = games;
            at = end + 1;
        }
        if (secondOld == 0) continue;  // the disk was too slow for any write to be old enough
        ++checked;
        EXPECT_GE(reopen()->getInt("totalGames"), secondOld)
            << "the slowest sync of the disk meanwhile took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(slowestSync).count() << " ms";
    }
    if (checked == 0) GTEST_SKIP() << "the disk was too slow, at every cut, for any write to be old enough";
}

}  // namespace
}  // namespace lv
