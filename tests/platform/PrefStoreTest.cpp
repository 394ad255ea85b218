// The preference store: values survive the process that wrote them, even a killed one; damaged files are set
// aside and unusable directories fall back to memory without losing what the game writes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "platform/DataDir.h"
#include "platform/PrefStore.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

using test::readFile;

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a database file outside the store, as another program would.
void sqlExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row of the prefs table as SQL literals, in key order: what a write must, or must not, have changed.
std::string rowsOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT quote(key) || ' = ' || quote(value) FROM prefs ORDER BY key",
            [](void* out, int, char** columns, char**) {
                *static_cast<std::string*>(out) += std::string(columns[0] ? columns[0] : "?") + "\n";
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++count;
    return count;
}

struct ChildResult {
    int status = 0;
    std::string output;  // what the child's body returned
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    bool killedBySigkill() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

// A forked process, which stands for one launch of the game: it is forked at once and runs `body` when the
// parent lets it go. The body's text comes back to the parent through a pipe. Fork it before the parent opens a
// store: forked beside a running thread (a store's own), a child can find a lock of the allocator taken by a
// thread it does not have, and wait for ever.
class ForkedLaunch {
public:
    explicit ForkedLaunch(const std::function<std::string(int out)>& body) {
        if (pipe(go_) != 0 || pipe(out_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(go_[1]);
            close(out_[0]);
            char go = 0;
            if (read(go_[0], &go, 1) != 1) _exit(4);
            std::string text;
            try {
                text = body(out_[1]);
            } catch (const std::exception& e) {
                text = std::string("threw: ") + e.what();
            }
            if (write(out_[1], text.data(), text.size()) < 0) _exit(3);
            // Never return into the test runner from the child.
            _exit(0);
        }
        close(go_[0]);
        close(out_[1]);
    }
    ForkedLaunch(const ForkedLaunch&) = delete;
    ForkedLaunch& operator=(const ForkedLaunch&) = delete;

    // Lets the child go and waits for it to end.
    ChildResult run() {
        if (pid_ <= 0) return {-1, "fork failed"};
        ChildResult result;
        if (write(go_[1], "g", 1) != 1) result.output = "the child was not told to go";
        close(go_[1]);
        char buffer[4096];
        for (ssize_t n; (n = read(out_[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
        close(out_[0]);
        waitpid(pid_, &result.status, 0);
        pid_ = -1;
        return result;
    }

private:
    int go_[2] = {-1, -1};
    int out_[2] = {-1, -1};
    pid_t pid_ = -1;
};

ChildResult runInChild(const std::function<std::string(int out)>& body) {
    return ForkedLaunch(body).run();
}

// In a child: makes every fold of the store's log start the log over, holds each of those moments open for
// 300 ms, and returns once one is under way, when a write must wait rather than go unwritten. The child ends
// (exit status 5, so the test fails) when none comes.
void enterLogRestart(PrefStore& store) {
    auto inside = std::make_shared<std::atomic<int>>(0);
    store.restartLogAtEveryFold([inside] {
        ++*inside;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        --*inside;
    });
    store.checkpoint();
    for (int waited = 0; *inside == 0 && waited < 10000; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*inside == 0) _exit(5);
}

class PrefStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumivax-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dir = root / "data";
    }
    void TearDown() override {
        std::error_code ec;
        for (auto& entry : fs::recursive_directory_iterator(root, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    fs::path file() const { return dir / PrefStore::fileName; }

    std::vector<fs::path> setAside() const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    // A real store file holding `count` keys, closed cleanly.
    void writeRealStore(int count) {
        auto store = PrefStore::open(dir);
        for (int i = 0; i < count; ++i) store->setInt(indexedKey("key", i), i);
    }

    fs::path root;
    fs::path dir;
};

TEST_F(PrefStoreFile, ValuesWrittenByOneProcessAreReadByTheNext) {
    ChildResult child = runInChild([&](int) {
        std::string report;
        auto store = PrefStore::open(dir, &report);
        store->setInt("highScore", 41);
        store->setInt("highScore", 42);  // the later value wins
        store->setInt("muted", -1);
        store->setInt("lowest", INT_MIN);
        store->setInt("highest", INT_MAX);
        store->setInt("", 5);
        return report;
    });
    ASSERT_TRUE(child.exitedCleanly());
    EXPECT_EQ(child.output, "");

    std::string report;
    auto store = PrefStore::open(dir, &report);
    EXPECT_EQ(report, "");
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), file());
    EXPECT_EQ(store->getInt("highScore"), 42);
    EXPECT_EQ(store->getInt("muted"), -1);
    EXPECT_EQ(store->getInt("lowest"), INT_MIN);
    EXPECT_EQ(store->getInt("highest"), INT_MAX);
    EXPECT_EQ(store->getInt(""), 5);
}

TEST_F(PrefStoreFile, AProcessKilledRightAfterItsWritesLosesNothing) {
    // Enough writes for a long log that no checkpoint has folded into the file.
    ChildResult child = runInChild([&](int) {
        auto store = PrefStore::open(dir);
        for (int i = 0; i < 2000; ++i) store->setInt("totalGames", i + 1);
        store->setInt("currentScore", 77);
        raise(SIGKILL);
        return std::string("not killed");
    });
    ASSERT_TRUE(child.killedBySigkill()) << child.output;
    ASSERT_TRUE(fs::exists(file().string() + "-wal"));

    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->getInt("totalGames"), 2000);
    EXPECT_EQ(store->getInt("currentScore"), 77);
}

// The background thread starts the log over now and then; a write that comes while it does must be in the log
// when it returns all the same. Here every fold starts the log over and holds that moment open, and the last
// write comes inside it, right before the kill.
TEST_F(PrefStoreFile, AWriteWhileTheLogStartsOverIsOnTheFileWhenItReturns) {
    ChildResult child = runInChild([&](int) {
        auto store = PrefStore::open(dir);
        for (int i = 0; i < 300; ++i) store->setInt("totalGames", i + 1);
        enterLogRestart(*store);
        store->setInt("currentScore", 77);
        raise(SIGKILL);
        return std::string("not killed");
    });
    ASSERT_TRUE(child.killedBySigkill()) << child.output;

    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->getInt("totalGames"), 300);
    EXPECT_EQ(store->getInt("currentScore"), 77);
}

// What belongs together reaches the file together: a kill inside a batch keeps none of its writes, a kill after
// it keeps them all, and only the outermost of nested batches commits. Reads see a batch's values at once.
TEST_F(PrefStoreFile, ABatchIsSavedWholeOrNotAtAll) {
    struct Case {
        const char* name;
        std::function<void(PrefStore&)> body;  // ends in a kill
        int gems, bought;                      // what the next launch reads
    };
    auto kill = [] { raise(SIGKILL); };
    // A purchase: the price and what it bought.
    auto buy = [](PrefStore& s) {
        s.setInt("currentScore", 40);
        s.setInt("boughtBall3", 1);
    };
    auto buyInABatch = [&](PrefStore& s) {
        auto batch = s.batch();
        buy(s);
    };
    const Case cases[] = {
        {"killed inside the batch",
         [&](PrefStore& s) {
             auto batch = s.batch();
             buy(s);
             kill();
         },
         100, 0},
        {"killed right after the batch",
         [&](PrefStore& s) {
             buyInABatch(s);
             kill();
         },
         40, 1},
        {"killed after an inner batch, inside the outer one",
         [&](PrefStore& s) {
             auto outer = s.batch();
             s.setInt("currentScore", 40);
             {
                 auto inner = s.batch();
                 s.setInt("boughtBall3", 1);
             }
             kill();
         },
         100, 0},
        {"killed while the log starts over, right after the batch",
         [&](PrefStore& s) {
             enterLogRestart(s);
             buyInABatch(s);
             kill();
         },
         40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        ChildResult child = runInChild([&](int) {
            auto store = PrefStore::open(dir);
            store->setInt("currentScore", 100);
            {
                auto batch = store->batch();
                store->setInt("currentScore", 90);
                if (store->getInt("currentScore") != 90) return std::string("a read inside the batch missed its write");
                store->setInt("currentScore", 100);
            }
            c.body(*store);
            return std::string("not killed");
        });
        ASSERT_TRUE(child.killedBySigkill()) << child.output;
        auto store = PrefStore::open(dir);
        EXPECT_EQ(store->getInt("currentScore"), c.gems);
        EXPECT_EQ(store->getInt("boughtBall3"), c.bought);
    }
}

// A store file, or one of its companions, that is a named pipe would hold the start for ever in open(): it is
// reported and play goes on in memory at once, with the pipe left where it is.
TEST_F(PrefStoreFile, ANamedPipeInPlaceOfTheStoreIsReportedAndNeverOpened) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(std::string("prefs.sqlite3") + suffix);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path pipe = file().string() + suffix;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        ChildResult child = runInChild([&](int) {
            alarm(20);  // a hang ends the child, and the test fails
            std::string report;
            auto store = PrefStore::open(dir, &report);
            store->setInt("highScore", 3);
            return std::string(store->persistent() ? "persistent" : "in memory") + "|" + report;
        });
        ASSERT_TRUE(child.exitedCleanly()) << child.output;
        EXPECT_EQ(child.output, "in memory|cannot use the preferences file " + file().string() + ": " + pipe.string() +
                                    " is a named pipe, not a regular file; progress will not be saved this session "
                                    "(running in memory)");
        EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    }
}

TEST_F(PrefStoreFile, CheckpointFoldsTheLogIntoTheFile) {
    ChildResult child = runInChild([&](int) {
        auto store = PrefStore::open(dir);
        store->setInt("overallScore", 500);
        store->setInt("currentBall", 3);
        store->checkpoint();
        if (!store->waitUntilSynced(std::chrono::seconds(10))) return std::string("the fold never came");
        raise(SIGKILL);
        return std::string("not killed");
    });
    ASSERT_TRUE(child.killedBySigkill()) << child.output;
    // The values must be in the file itself, not only in the log.
    fs::remove(file().string() + "-wal");
    fs::remove(file().string() + "-shm");

    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->getInt("overallScore"), 500);
    EXPECT_EQ(store->getInt("currentBall"), 3);
}

TEST_F(PrefStoreFile, MissingKeysReadZeroAndKeysAreCaseSensitive) {
    auto check = [](const PrefStore& store) {
        EXPECT_EQ(store.getInt("Rated"), 1);
        EXPECT_EQ(store.getInt("rated"), 2);
        EXPECT_EQ(store.getInt("RATED"), 0);
        EXPECT_EQ(store.getInt("neverWritten"), 0);
    };
    auto memory = PrefStore::inMemory();
    EXPECT_FALSE(memory->persistent());
    {
        auto onFile = PrefStore::open(dir);
        for (PrefStore* store : {memory.get(), onFile.get()}) {
            store->setInt("Rated", 1);
            store->setInt("rated", 2);
            check(*store);
        }
    }
    check(*PrefStore::open(dir));
}

// A damaged file, or one whose prefs table the game cannot read at all, is moved aside with its companions, kept byte for byte,
// and play goes on with a fresh file at the usual path.
TEST_F(PrefStoreFile, DamagedFilesAreSetAsideAndAFreshStoreTakesOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    auto cutInHalf = [&] {
        writeRealStore(3000);
        fs::resize_file(file(), fs::file_size(file()) / 2);
    };
    auto tornPage = [&] {
        writeRealStore(3000);
        std::string bytes = readFile(file());
        ASSERT_GT(bytes.size(), 4u * 4096u);
        bytes.replace(2 * 4096, 4096, std::string(4096, '\xAB'));
        writeFile(file(), bytes);
    };
    // SQLite's verdict on this one runs over two lines.
    auto wrongFreeList = [&] {
        writeRealStore(3);
        std::string bytes = readFile(file());
        bytes.replace(36, 4, std::string("\0\0\0\5", 4));
        writeFile(file(), bytes);
    };
    auto otherShape = [&] {
        sqlExec(file(), "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('a', 1);");
    };
    const Case cases[] = {
        {"text that is no database", [&] { writeFile(file(), "these are not the preferences you are looking for\n"); }},
        {"garbage with a log beside it",
         [&] {
             std::string noise(8192, '\0');
             for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
             writeFile(file(), noise);
             writeFile(file().string() + "-wal", "an old log");
         }},
        {"a real store cut in half", cutInHalf},
        {"a real store with a page overwritten", tornPage},
        {"a real store whose free-list count is wrong", wrongFreeList},
        {"a prefs table without key and value columns", otherShape},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        const std::string oldBytes = readFile(file());
        const bool hadLog = fs::exists(file().string() + "-wal");
        const std::string oldLog = hadLog ? readFile(file().string() + "-wal") : "";

        std::string report;
        {
            auto store = PrefStore::open(dir, &report);
            EXPECT_TRUE(store->persistent());
            EXPECT_EQ(store->path(), file());
            EXPECT_EQ(store->getInt("key1"), 0);
            store->setInt("highScore", 9);
        }

        std::vector<fs::path> moved = setAside();
        ASSERT_EQ(moved.size(), 1u) << report;
        EXPECT_EQ(readFile(moved[0]), oldBytes);
        if (hadLog) {
            EXPECT_EQ(readFile(moved[0].string() + "-wal"), oldLog);
        }
        EXPECT_NE(report.find(file().string()), std::string::npos) << report;
        EXPECT_NE(report.find(moved[0].string()), std::string::npos) << report;
        EXPECT_EQ(report.find('\n'), std::string::npos) << "one message: " << report;

        std::string again;
        EXPECT_EQ(PrefStore::open(dir, &again)->getInt("highScore"), 9);
        EXPECT_EQ(again, "");
    }
}

// A row the game cannot use costs the player only that key: the file is kept, the row is told once and left as it
// is, every other key loads, and the game's own write of the key replaces the row (a foreign currentScore is
// overwritten at the first run's end), as the message says.
TEST_F(PrefStoreFile, ARowTheGameCannotUseReadsZeroAndLeavesTheRestAlone) {
    // The table as the game makes it, and as a hand-made or older file might have it, with no type rules.
    const std::string gameTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;";
    const std::string looseTable = "CREATE TABLE prefs(key PRIMARY KEY, value);";
    const std::string longKey = "say \"hi\"\nthen " + std::string(300, 'k');
    struct Case {
        const char* name;
        const std::string& table;
        std::string row;   // SQL values for the foreign row
        std::string key;   // the key as the game would ask for it; empty when it is not text
        std::string told;  // what the message must show of the row
    };
    const Case cases[] = {
        {"a value of 2^40", gameTable, "'totalGames', 1099511627776", "totalGames", "with the integer 1099511627776"},
        {"a value just below the 32-bit range", gameTable, "'totalGames', -2147483649", "totalGames",
         "with the integer -2147483649"},
        {"a text value", gameTable, "'currentBall', 'abc'", "currentBall", "with the text \"abc\""},
        {"a real value", gameTable, "'currentBall', 3.5", "currentBall", "with the real number 3.5"},
        {"a blob value", gameTable, "'currentBall', x'00ff'", "currentBall", "with the blob x'00FF'"},
        {"a blob key", gameTable, "x'6869', 5", "", "not text (the blob x'6869') with the integer 5; that key reads 0"},
        {"a NULL value", looseTable, "'muted', NULL", "muted", "with NULL"},
        {"a NULL key", looseTable, "NULL, 5", "", "not text (NULL)"},
        {"a number key", looseTable, "12, 5", "", "not text (the integer 12)"},
        {"a long key with quotes and a line break", gameTable, "'" + longKey + "', 'x'", longKey, R"("say \"hi\"\x0Athen kkk)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlExec(file(), c.table + "INSERT INTO prefs VALUES('highScore', 42), ('currentScore', 7), (" + c.row + ");");
        const std::string rowsBefore = rowsOf(file());

        std::string report;
        {
            auto store = PrefStore::open(dir, &report);
            EXPECT_TRUE(store->persistent());
            EXPECT_EQ(store->problem(), "");
            EXPECT_EQ(store->getInt("highScore"), 42);
            EXPECT_EQ(store->getInt("currentScore"), 7);
            if (!c.key.empty()) {
                EXPECT_EQ(store->getInt(c.key), 0);
            }
            store->setInt("currentScore", 8);  // other keys keep saving
        }
        EXPECT_TRUE(setAside().empty());
        EXPECT_EQ(report.find('\n'), std::string::npos) << "one line: " << report;
        EXPECT_NE(report.find(file().string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.told), std::string::npos) << report;
        EXPECT_NE(report.find("; that key reads 0, and the row stays as it is until the game saves that key"), std::string::npos)
            << report;
        EXPECT_LT(report.size(), 400u) << report;
        // Only the game's own row changed.
        std::string expected = rowsBefore;
        ASSERT_NE(expected.find("'currentScore' = 7"), std::string::npos) << expected;
        expected.replace(expected.find("'currentScore' = 7"), 18, "'currentScore' = 8");
        EXPECT_EQ(rowsOf(file()), expected);

        if (c.key.empty()) continue;
        PrefStore::open(dir)->setInt(c.key, 9);
        std::string again;
        EXPECT_EQ(PrefStore::open(dir, &again)->getInt(c.key), 9);
        EXPECT_EQ(again, "");
    }

    // Many such rows are told up to a point, then counted.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string rows = "('highScore', 42)";
    for (int i = 0; i < 25; ++i) rows += ", ('" + indexedKey("boughtBall", i) + "', 'bought')";
    sqlExec(file(), gameTable + "INSERT INTO prefs VALUES " + rows + ";");
    std::string report;
    EXPECT_EQ(PrefStore::open(dir, &report)->getInt("highScore"), 42);
    EXPECT_EQ(countOf(report, "\n"), 10) << report;
    EXPECT_NE(report.find("15 more rows"), std::string::npos) << report;
}

TEST_F(PrefStoreFile, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    fs::create_directories(dir);
    // Earlier set-aside files under every name this open could pick in the next few seconds.
    std::vector<fs::path> earlier;
    for (std::time_t t = std::time(nullptr), end = t + 3; t <= end; ++t) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        earlier.push_back(file().string() + ".damaged-" + stamp);
        writeFile(earlier.back(), "earlier");
    }
    writeFile(file(), "garbage, not a database");

    std::string report;
    EXPECT_TRUE(PrefStore::open(dir, &report)->persistent());

    for (const fs::path& p : earlier) EXPECT_EQ(readFile(p), "earlier") << p;
    int holdingGarbage = 0;
    for (const fs::path& p : setAside()) holdingGarbage += readFile(p) == "garbage, not a database";
    EXPECT_EQ(holdingGarbage, 1) << report;
}

// One copy of the game saves to a data directory; a second one plays with what is saved there but writes nothing,
// so neither loses the other's progress. Two stores in one process, a forked copy and the game itself.
TEST_F(PrefStoreFile, ASecondCopyOnTheSameDirectoryPlaysWithoutSaving) {
    ForkedLaunch forkedCopy([&](int) {
        auto copy = PrefStore::open(dir);
        copy->setInt("totalGames", 200);
        return copy->problem();
    });
    auto first = PrefStore::open(dir);
    first->setInt("totalGames", 5);
    {
        std::string report;
        auto second = PrefStore::open(dir, &report);
        EXPECT_FALSE(second->persistent());
        EXPECT_EQ(second->problem(), "another copy of the game is running");
        EXPECT_EQ(second->getInt("totalGames"), 5);
        EXPECT_NE(report.find(dir.string()), std::string::npos) << report;
        EXPECT_NE(report.find("in use by another copy of the game (process " + std::to_string(getpid()) + ")"), std::string::npos)
            << report;
        second->setInt("totalGames", 100);
        second->checkpoint();
        EXPECT_EQ(second->getInt("totalGames"), 100);  // the copy plays on with its own count
    }

    ChildResult child = forkedCopy.run();
    ASSERT_TRUE(child.exitedCleanly());
    EXPECT_EQ(child.output, "another copy of the game is running");

    // The whole game: its scene load counts a game, which must not reach the file another copy owns.
    const std::string command = std::string(LV_EXE_PATH) + " --headless --frames 3 --data-dir '" + dir.string() + "' 2>'" +
                                (root / "game-stderr.txt").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(readFile(root / "game-stderr.txt").find("in use by another copy of the game"), std::string::npos);

    first->setInt("highScore", 3);
    first.reset();
    std::string report;
    auto after = PrefStore::open(dir, &report);
    EXPECT_TRUE(after->persistent()) << "the lock goes with its store: " << report;
    EXPECT_EQ(after->getInt("totalGames"), 5);
    EXPECT_EQ(after->getInt("highScore"), 3);
    EXPECT_EQ(report, "");
}

// When there is no writable place, the game still plays: reads and writes work for the session, in memory.
TEST_F(PrefStoreFile, AnUnusableDataDirectoryReportsAndRunsInMemory) {
    writeFile(root / "plain-file", "x");
    fs::create_directories(root / "locked");
    fs::create_directories(root / "locked-with-progress");
    PrefStore::open(root / "locked-with-progress")->setInt("currentScore", 120);
    // The directories are made read-only; root ignores that, so the store is opened by an unprivileged child.
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    for (const char* locked : {"locked", "locked-with-progress"}) {
        fs::permissions(root / locked,
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    }

    struct Case {
        fs::path dataDir;
        const char* cause;
        int savedBalance;  // what was stored before the directory became unusable
        const char* problem;
    };
    const Case cases[] = {
        {root / "plain-file" / "data", "Not a directory", 0, "its folder cannot be created"},
        {root / "locked", "Permission denied", 0, "its folder is not writable"},
        {root / "locked-with-progress", "Permission denied", 120, "its folder is not writable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataDir.string());
        ChildResult child = runInChild([&](int) {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                return std::string("cannot drop privileges");
            std::string report;
            auto store = PrefStore::open(c.dataDir, &report);
            std::string verdict;
            if (store->persistent()) verdict += "persistent;";
            if (store->getInt("currentScore") != c.savedBalance) verdict += "saved balance lost;";
            store->setInt("currentScore", 7);
            if (store->getInt("currentScore") != 7) verdict += "write not kept in memory;";
            if (store->problem() != c.problem) verdict += "problem: " + store->problem() + ";";
            return verdict + "|" + report;
        });
        ASSERT_TRUE(child.exitedCleanly());
        std::string verdict = child.output.substr(0, child.output.find('|'));
        std::string report = child.output.substr(child.output.find('|') + 1);
        EXPECT_EQ(verdict, "");
        EXPECT_NE(report.find(c.dataDir.string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.cause), std::string::npos) << report;
        EXPECT_NE(report.find("in memory"), std::string::npos) << report;
    }
}

// A write that fails during play (here: the file may not grow) keeps the value readable and saves it once writing
// works again. The trouble is told once and stays in problem() while it lasts, however often it comes back.
TEST_F(PrefStoreFile, AFailingWriteIsToldOnceAndSavedLater) {
    constexpr int kRounds = 64;
    ChildResult child = runInChild([&](int) {
        fs::path errors = root / "stderr.txt";
        std::FILE* sink = std::fopen(errors.c_str(), "w");
        dup2(fileno(sink), STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);

        auto store = PrefStore::open(dir);
        store->setInt("highScore", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 4096;  // one page: the log's first frame passes it, whatever the background fold did

        std::string verdict;
        for (int round = 0; round < kRounds; ++round) {
            // Nothing under way in the background, so the writes below meet the limit themselves.
            store->checkpoint();
            if (!store->waitUntilSynced(std::chrono::seconds(10))) verdict += "the fold never came;";
            setrlimit(RLIMIT_FSIZE, &tight);
            // Every key once, and on until a write fails: the store's background fold may empty the log meanwhile,
            // which gives the writes room again.
            for (int i = 0; i < 400 && (i < 20 || store->unsavedCount() == 0); ++i) {
                const int key = i % 20;
                store->setInt(indexedKey("boughtBall", key), round * 100 + key);
                if (store->getInt(indexedKey("boughtBall", key)) != round * 100 + key) verdict += "value not readable;";
            }
            if (store->unsavedCount() == 0) verdict += "no write failed;";
            if (store->problem().empty()) verdict += "no problem while writes fail;";
            setrlimit(RLIMIT_FSIZE, &limit);
            store->checkpoint();
            if (store->unsavedCount() != 0) verdict += "still unsaved after checkpoint;";
            if (!store->problem().empty()) verdict += "problem after saving again: " + store->problem() + ";";
        }
        store.reset();

        std::fflush(stderr);
        const std::string log = readFile(errors);
        // Each kind of trouble is told once for the store's life, not once a round: the limit can show as a full disk
        // or as an I/O error depending on which write meets it, and the background fold can meet it too.
        const int cannotSave = countOf(log, "cannot save");
        if (cannotSave < 1 || cannotSave > 2 || countOf(log, "\n") > 4) verdict += "told more than once a kind: " + log;
        return verdict;
    });
    ASSERT_TRUE(child.exitedCleanly());
    EXPECT_EQ(child.output, "");

    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->getInt("highScore"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store->getInt(indexedKey("boughtBall", i)), (kRounds - 1) * 100 + i) << i;
}

TEST(IndexedKey, IsTheWordFollowedByTheDecimalIndex) {
    struct Case {
        std::string_view word;
        int index;
        const char* key;
    };
    const Case cases[] = {
        {"boughtBall", 3, "boughtBall3"},     {"boughtBall", 0, "boughtBall0"}, {"boughtPattern", 10, "boughtPattern10"},
        {"boughtBall", 120, "boughtBall120"}, {"w", INT_MAX, "w2147483647"},    {"boughtBall", -1, "boughtBall-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(indexedKey(c.word, c.index), c.key) << c.word << " " << c.index;
}

TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/lumivax"},
        {nullptr, "/home/ana", "/home/ana/.local/share/lumivax"},
        {"", "/home/ana", "/home/ana/.local/share/lumivax"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/lumivax"},
    };
    for (const Case& c : cases) EXPECT_EQ(dataDirFrom(c.xdg, c.home), fs::path(c.dir)) << (c.xdg ? c.xdg : "null");
    fs::path withoutHome = dataDirFrom(nullptr, "");
    EXPECT_EQ(withoutHome.filename(), withoutHome.is_absolute() ? "lumivax" : ".lumivax");
}

}  // namespace
}  // namespace lv
