// The game under the faults a player's machine can have: a full disk, a read-only data directory, a store another
// program holds locked, no sound device, a failing ad network. Under each the game plays on and exits cleanly,
// and says what is wrong once. The disks are real: a small or read-only tmpfs mounted in a mount namespace of
// its own (the tests run as root, which ignores file permissions), so the errors are the system's own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using test::readFile;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

bool mountNamespaces() {
    return std::system("unshare --mount true >/dev/null 2>&1") == 0;
}

class ResourceFaultTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(disk); }

    // Runs a shell script in a mount namespace of its own; $GAME is the game, $DISK a directory to mount on and
    // the XDG data home, $DATA the game's data directory in it, $OUT and $ERR where the faulty launch writes.
    // Returns the script's status.
    int script(const std::string& body) {
        const fs::path file = root / "case.sh";
        std::ofstream(file) << "set -e\nGAME='" << LV_EXE_PATH << "'\nDISK='" << disk.string()
                            << "'\nDATA=\"$DISK/lumivax\"\nOUT='" << (root / "out").string() << "'\nERR='"
                            << (root / "err").string() << "'\n"
                            << body << "\n";
        const std::string command = "unshare --mount sh '" + file.string() + "' >'" + (root / "log").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    test::TempDir temp{"lumivax-faults"};
    const fs::path root = temp.path();
    const fs::path disk = root / "disk";
};

// What every fault must leave: a clean exit, the game played, and one line on stderr naming the fault. The only
// other line allowed is the store's word that values which had failed were saved after all (a full disk can free
// room as the log is folded).
void expectPlayedWithOneMessage(const fs::path& root, const std::string& says, int runs) {
    const std::string out = readFile(root / "out"), err = readFile(root / "err");
    int finished = 0;
    for (const std::string& line : linesOf(out)) finished += line.find("\"cause\"") != std::string::npos;
    EXPECT_EQ(finished, runs) << out << "\n" << readFile(root / "log");
    int naming = 0;
    for (const std::string& line : linesOf(err)) {
        EXPECT_TRUE(line.starts_with("lumivax: ")) << line;
        if (line.find(says) != std::string::npos)
            ++naming;
        else
            EXPECT_NE(line.find("that had failed before"), std::string::npos) << "a message beside the fault's: " << line;
    }
    EXPECT_EQ(naming, 1) << err;
}

// The launch under the fault, two autoplayed runs unless told otherwise; its exit status goes to $OUT.status.
std::string launch(const std::string& options = "--headless --autoplay --runs 2") {
    // The data directory is the default one, as a player's is: an unwritable --data-dir is refused at start.
    return "XDG_DATA_HOME=\"$DISK\" \"$GAME\" " + options +
           " --seed 3 >\"$OUT\" 2>\"$ERR\" && echo 0 >\"$OUT.status\" || echo $? >\"$OUT.status\"";
}
// One clean run first, so that the store holds progress the fault must not take away.
constexpr const char* kPlayOneRunFirst = "XDG_DATA_HOME=\"$DISK\" \"$GAME\" --headless --autoplay --runs 1 >/dev/null 2>&1";
// The games counted in the store, printed as "games N" (read without writing).
constexpr const char* kPrintGames =
    "echo games $(sqlite3 -readonly \"$DATA/prefs.sqlite3\" "
    "\"SELECT value FROM prefs WHERE key = 'totalGames'\")";

int gamesBefore(const std::string& log, const char* tag) {
    const std::size_t at = log.find(tag);
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + std::string(tag).size());
}

struct DiskCase {
    const char* name;
    std::string launch;  // after one clean run on the disk
    const char* says;
    int runs;
};

TEST_F(ResourceFaultTest, AFullOrReadOnlyDiskKeepsTheGamePlayingAndWhatWasSaved) {
    if (!mountNamespaces()) GTEST_SKIP() << "needs unshare --mount (util-linux) and the right to use it";
    if (std::system("command -v sqlite3 >/dev/null") != 0) GTEST_SKIP() << "needs the sqlite3 program";
    const DiskCase cases[] = {
        // The disk fills up while the game plays: once its first run has ended, every block left is taken.
        {"a full disk",
         "XDG_DATA_HOME=\"$DISK\" \"$GAME\" --headless --autoplay --runs 20 --seed 3 >\"$OUT\" 2>\"$ERR\" &\n"
         "game=$!\n"
         "while kill -0 $game 2>/dev/null && ! grep -q cause \"$OUT\"; do sleep 0.01; done\n"
         "dd if=/dev/zero of=\"$DISK/filler\" bs=4k 2>/dev/null || true\n"
         "wait $game && echo 0 >\"$OUT.status\" || echo $? >\"$OUT.status\"",
         "database or disk is full", 20},
        {"a read-only data directory", "mount -o remount,ro \"$DISK\"\n" + launch(), "(Read-only file system)", 2},
    };
    for (const DiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = script(std::string("mount -t tmpfs -o size=1m lumivax-test \"$DISK\"\n") + kPlayOneRunFirst + "\n" +
                                  kPrintGames + " | sed 's/games/before/'\n" + c.launch + "\n" + kPrintGames);
        ASSERT_EQ(status, 0) << readFile(root / "log");
        EXPECT_EQ(readFile(root / "out.status"), "0\n") << readFile(root / "err");
        expectPlayedWithOneMessage(root, c.says, c.runs);
        // The run saved before the fault is still there, and the launch under it may have added to it.
        const std::string log = readFile(root / "log");
        const int before = gamesBefore(log, "before "), after = gamesBefore(log, "games ");
        EXPECT_GE(before, 1) << log;
        EXPECT_GE(after, before) << log;
    }
}

// Another program holds the store's file in a write transaction (a backup tool, an editor): the game cannot
// make the store its own, plays with what the file holds and says so.
TEST_F(ResourceFaultTest, AStoreLockedByAnotherProgramIsPlayedInMemory) {
    if (!mountNamespaces()) GTEST_SKIP() << "needs unshare --mount (util-linux) and the right to use it";
    ASSERT_EQ(script(kPlayOneRunFirst), 0) << readFile(root / "log");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((disk / "lumivax" / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    const int status = script(launch());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(status, 0) << readFile(root / "log");
    EXPECT_EQ(readFile(root / "out.status"), "0\n") << readFile(root / "err");
    expectPlayedWithOneMessage(root, "database is locked", 2);
    EXPECT_NE(readFile(root / "err").find("values saved in it"), std::string::npos) << "the saved progress was not played with";
}

// Faults of the machine's services rather than its disk. Without a sound device the window's game plays on in
// silence (its flight record shows the autoplayer launching and catching); with a failing ad network whole
// runs still end.
TEST_F(ResourceFaultTest, NoSoundDeviceOrAFailingAdNetworkIsToldOnceAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::string launch;
        const char* says;
        int runs;
    };
    const Case cases[] = {
        {"no sound device",
         "export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=lumivax-no-such-device\n" +
             launch("--autoplay --frames 300 --events \"$DISK/events.jsonl\""),
         "no sound (", 0},
        {"a failing ad network", launch("--headless --autoplay --runs 2 --ad-network fail"), "ads cannot be loaded", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(script(c.launch), 0) << readFile(root / "log");
        EXPECT_EQ(readFile(root / "out.status"), "0\n") << readFile(root / "err");
        expectPlayedWithOneMessage(root, c.says, c.runs);
        if (c.runs == 0) {
            const std::string events = readFile(disk / "events.jsonl");
            EXPECT_NE(events.find("\"event\":\"catch\""), std::string::npos) << "the silent game was not played";
        }
    }
}

}  // namespace
}  // namespace lv
