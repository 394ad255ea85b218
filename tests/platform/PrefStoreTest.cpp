// The preference store: values survive the process that wrote them, even a killed one; damaged files are set
// aside and unusable directories fall back to memory without losing what the game writes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DataDir.h"
#include "platform/PrefStore.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct ChildResult {
    int status = 0;
    std::string output;  // what the child's body returned
    bool exitedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    bool killedBySigkill() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

// Runs `body` in a forked process, which stands for one launch of the game. The body's text comes back to the
// parent through a pipe.
ChildResult runInChild(const std::function<std::string(int out)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {-1, "pipe failed"};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string text;
        try {
            text = body(fds[1]);
        } catch (const std::exception& e) {
            text = std::string("threw: ") + e.what();
        }
        if (write(fds[1], text.data(), text.size()) < 0) _exit(3);
        // Never return into the test runner from the child.
        _exit(0);
    }
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
    close(fds[0]);
    waitpid(pid, &result.status, 0);
    return result;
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

TEST_F(PrefStoreFile, CheckpointFoldsTheLogIntoTheFile) {
    ChildResult child = runInChild([&](int) {
        auto store = PrefStore::open(dir);
        store->setInt("overallScore", 500);
        store->setInt("currentBall", 3);
        store->checkpoint();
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

// A damaged or foreign file is moved aside with its companions, kept byte for byte, and play goes on with a
// fresh file at the usual path.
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
    auto foreignRows = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 'word');", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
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
        {"a database whose rows are not integers", foreignRows},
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
    };
    const Case cases[] = {
        {root / "plain-file" / "data", "Not a directory", 0},
        {root / "locked", "Permission denied", 0},
        {root / "locked-with-progress", "Permission denied", 120},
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

// A write that fails during play (here: the file may not grow) is reported once; the value stays readable and
// reaches the file once writing works again.
TEST_F(PrefStoreFile, AFailingWriteIsReportedOnceAndSavedLater) {
    ChildResult child = runInChild([&](int) {
        fs::path errors = root / "stderr.txt";
        std::FILE* sink = std::fopen(errors.c_str(), "w");
        dup2(fileno(sink), STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);

        auto store = PrefStore::open(dir);
        store->setInt("highScore", 1);
        store->checkpoint();  // an empty log, so the limit below is met within a few writes
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 3 * 4096;
        setrlimit(RLIMIT_FSIZE, &tight);

        std::string verdict;
        for (int i = 0; i < 20; ++i) {
            store->setInt(indexedKey("boughtBall", i), i + 100);
            if (store->getInt(indexedKey("boughtBall", i)) != i + 100) verdict += "value not readable;";
        }
        if (store->unsavedCount() == 0) verdict += "no write failed;";
        setrlimit(RLIMIT_FSIZE, &limit);
        store->checkpoint();
        if (store->unsavedCount() != 0) verdict += "still unsaved after checkpoint;";
        store.reset();

        std::fflush(stderr);
        std::string log = readFile(errors);
        int reports = 0;
        for (std::size_t at = 0; (at = log.find("cannot save", at)) != std::string::npos; ++at) ++reports;
        if (reports != 1) verdict += "reported " + std::to_string(reports) + " times: " + log;
        return verdict;
    });
    ASSERT_TRUE(child.exitedCleanly());
    EXPECT_EQ(child.output, "");

    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->getInt("highScore"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store->getInt(indexedKey("boughtBall", i)), i + 100) << i;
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
