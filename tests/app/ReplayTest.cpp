// Replays: every run is kept with what it needs to play again, plays again to the same end at any frame rate,
// is kept in a bounded space, and a damaged, foreign or outdated file is refused or says it no longer plays the
// same instead of showing another run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/RunRecord.h"
#include "platform/Settings.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// A function that returns a value cannot use ASSERT_TRUE, so a failed read is reported with its
// path's error and the test goes on with whatever the read left in r; the checks that follow may
// then fail too.
Replay readReplay(const fs::path& path) {
    Replay r;
    std::string error;
    EXPECT_TRUE(readReplayFile(path, r, error)) << error;
    return r;
}

// Plays autoplay runs (spending: the shop, continues, both videos) in a data dir and returns their records.
std::vector<RunRecord> playRuns(const fs::path& dataDir, int runs, std::uint64_t seed, float fps) {
    // The session is local to this function, so it is gone before a caller opens the files it left
    // under dataDir.
    GameSession session(SessionConfig{.dataDir = dataDir, .seed = seed});
    std::vector<RunRecord> records;
    // One seed serves both the session and the player, so the runs depend only on the arguments.
    // The callback copies each record as it comes, which keeps the vector in playing order:
    // records[0] belongs to game 1.
    playAutoplayRuns(session, AutoplayConfig{.runs = runs, .seed = seed, .fps = fps, .spend = true},
                     [&](const RunRecord& r) { records.push_back(r); });
    return records;
}

// The frame times of the guide's table: the replay must hold each as it was, a stall included.
class ReplayAtFrameRate : public ::testing::TestWithParam<float> {};

// Plays six runs at the given frame rate and compares each kept file with the record of the same
// run, first by its stored score and then by playing it again. Six runs stay below the twenty
// recent places, so no file has been replaced by a later run.
TEST_P(ReplayAtFrameRate, EveryRecordedRunPlaysAgainToItsScore) {
    test::TempDir dir("lv-replay");
    const std::vector<RunRecord> records = playRuns(dir.path(), 6, 21, GetParam());
    ASSERT_EQ(records.size(), 6u);
    std::map<int, int> scoreOfGame;  // the store counts games from 1
    for (std::size_t i = 0; i < records.size(); ++i) scoreOfGame[static_cast<int>(i) + 1] = records[i].score;
    int replayed = 0;
    for (int game = 1; game <= 6; ++game) {
        const Replay replay = readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(game));
        // The number inside the file is compared as well as the score, since two runs can end with
        // equal scores and a file in the wrong place would then go unnoticed.
        EXPECT_EQ(replay.game, game);
        EXPECT_EQ(replay.score, scoreOfGame[game]) << "the file keeps the run's score";
        const ReplayCheck check = checkReplay(replay, Settings{});
        EXPECT_TRUE(check.same) << "game " << game << ": " << check.message;
        // A bool adds 1 or 0, so the sum counts the games that played the same. The checks in this
        // loop don't stop the test, and a failure still lets the later games be tried.
        replayed += check.same;
    }
    EXPECT_EQ(replayed, 6);
    const Replay best = readReplay(dir.path() / "replays" / ReplayRecorder::kBestFile);
    int bestScore = 0;
    // Only the score is compared with the best file: when two runs tie for the highest score,
    // either of them may be the one kept.
    for (const RunRecord& r : records) bestScore = std::max(bestScore, r.score);
    EXPECT_EQ(best.score, bestScore);
}

// Each value makes a test of its own, with its own data directory and the same seed, so a failure
// names the frame rate that broke.
INSTANTIATE_TEST_SUITE_P(FrameRates, ReplayAtFrameRate, ::testing::Values(30.0f, 60.0f, 144.0f));

TEST(Replay, RecordedFrameTimesAreKeptExactlyAndAStallReplaysAsAStall) {
    test::TempDir dir("lv-replay-stall");
    GameSession session(SessionConfig{.dataDir = dir.path(), .seed = 4});
    auto player = makeAutoplayer(0.8f, 4, false);
    Scene& scene = session.scene();
    // Frames that change length, as a window's do, with a 0.1 s stall among them.
    const float times[] = {1.0f / 60, 1.0f / 144, 1.0f / 30, 0.1f, 1.0f / 25, 1.0f / 60};
    double elapsed = 0.0;
    // Taken before the first frame: the loop below sees the run's end as the scene being loaded
    // once more than this.
    const std::uint64_t load = scene.loadCount();
    // The bound keeps a run that never ends from hanging the test. Six frames last about 0.214 s,
    // so 18000 frames are 3000 rounds of the table, or roughly 640 s of game time.
    for (int i = 0; i < 60 * 300 && scene.loadCount() == load; ++i) {
        const float dt = times[i % 6];
        // The player is given the time before this frame, 0 on the first call, and dt is added
        // only afterwards.
        session.frame(player->next(scene, elapsed), dt);
        elapsed += dt;
    }
    ASSERT_GT(scene.loadCount(), load) << "the run ended";
    const Replay replay = readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(1));
    // The loop below reads frames 0 to 11, so a shorter replay must stop the test here instead of
    // being read past its end.
    ASSERT_GT(replay.frames.size(), 12u);
    // EXPECT_EQ compares floats exactly, with no tolerance, so a rounded frame time fails. Twelve
    // frames are two rounds of the table, with the 0.1 s stall at frames 3 and 9.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(replay.frames[i].dt, times[i % 6]) << "frame " << i;
    const ReplayCheck check = checkReplay(replay, Settings{});
    EXPECT_TRUE(check.same) << check.message;
}

// Three runs more than the twenty places, so the oldest must give way. The best run is kept in a
// file of its own and survives even when its place among the recent ones has been taken.
TEST(Replay, KeepsTheLastTwentyRunsAndTheBestInABoundedSpace) {
    test::TempDir dir("lv-replay-bound");
    const std::vector<RunRecord> records = playRuns(dir.path(), 23, 8, 60.0f);
    ASSERT_EQ(records.size(), 23u);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.path() / "replays")) files.push_back(entry.path());
    EXPECT_EQ(files.size(), 21u) << "twenty recent runs and the best";
    for (const fs::path& f : files) EXPECT_LE(fs::file_size(f), kMaxReplayBytes) << f;
    // Games 21 to 23 took the places of games 1 to 3; games 4 to 20 are still there.
    EXPECT_EQ(readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(21)).game, 21);
    EXPECT_EQ(readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(23)).game, 23);
    // Game 4 is the oldest run that must remain: 23 runs less 20 places leaves out games 1 to 3.
    // One replacement too many would put another game's number in this file.
    EXPECT_EQ(readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(4)).game, 4);
    int bestScore = 0;
    for (const RunRecord& r : records) bestScore = std::max(bestScore, r.score);
    const Replay best = readReplay(dir.path() / "replays" / ReplayRecorder::kBestFile);
    EXPECT_EQ(best.score, bestScore);
    // The best run may be one of the three whose recent file is gone, so its own file must hold
    // all that playing it again needs, not just the score.
    EXPECT_TRUE(checkReplay(best, Settings{}).same);
}

// A replay filled in by hand for the coding tests; it is encoded and decoded but never played, so
// its parts need not agree as a real run's would. Neighbouring values differ, such as 11, 12 and
// 13, 14 for the two random states, so that fields swapped in the coding show up.
Replay smallReplay() {
    Replay r;
    r.gameVersion = "0.1.0";
    r.platform = "desktop-x86_64";
    r.startedAt = 1893456000;
    r.game = 7;
    r.dailyDay = 9497;
    r.badScore = 2;
    r.carried = 0x4003;
    r.random = {11, 12};
    r.fxRandom = {13, 14};
    r.realtime = 123.25;
    r.timeScale = 1.0f;
    r.screen = {501.0f, 890.0f};
    // The negative value checks that the sign survives the coding of the stored numbers.
    r.store = {{"highScore", 40}, {"currentScore", -3}};
    FrameInput held;
    held.touches = {Touch{1, {100.5f, 700.25f}}};
    held.pointer = {{100.5f, 700.25f}, true, true, false, false};
    FrameInput keys;
    keys.controls = {ControlEvent::keyDown(Key::Space), ControlEvent::padStick({0.5f, -0.25f})};
    keys.pointer.steered = true;
    // The frames after it differ from it only in their keys, or in an ad having them: never a repeat of it.
    FrameInput keyUp = keys;
    // Copied from keys, so pointer.steered stays true here and in the two inputs derived below;
    // only what is set afterwards differs.
    keyUp.controls = {ControlEvent::keyUp(Key::Space)};
    FrameInput covered = keyUp;
    covered.controlsCovered = true;
    FrameInput none = keys;
    none.controls.clear();
    // Nine frames that cover the ways one can follow another. Frames 1 and 4 equal the frame
    // before them, frame 2 changes only the input, frame 3 changes the time and the screen but
    // keeps the input, and frames 5 to 8 share time and screen while their inputs differ.
    r.frames = {{1.0f / 60, {540, 960}, {}},    {1.0f / 60, {540, 960}, {}},      {1.0f / 60, {540, 960}, held},
                {0.1f, {501, 890}, held},       {0.1f, {501, 890}, held},         {1.0f / 30, {501, 890}, keys},
                {1.0f / 30, {501, 890}, keyUp}, {1.0f / 30, {501, 890}, covered}, {1.0f / 30, {501, 890}, none}};
    r.heldControls = {ControlEvent::padAdded(), ControlEvent::padDown(PadButton::A)};
    // One event carries a text and an amount, the other has neither, so both the filled and the
    // empty form pass through the coding.
    r.adEvents = {{2, ReplayAdEvent::Kind::Rewarded, "gems", 50.0}, {3, ReplayAdEvent::Kind::Closed, {}, 0.0}};
    r.adAnswers = {{1, 0, ReplayAdAnswer::Query::RewardedVideo, true}, {4, 2, ReplayAdAnswer::Query::Interstitial, true}};
    r.outsideStops = {5};
    r.score = 17;
    r.stops = 2;
    return r;
}

// Compares the decoded values with literals written out again instead of with the input, so a
// wrong value in smallReplay would show up too. Sizes are asserted before elements are read, since
// an index past the end would be undefined.
TEST(ReplayFile, KeepsEveryFieldThroughItsCoding) {
    const Replay in = smallReplay();
    Replay out;
    std::string error;
    ASSERT_TRUE(decodeReplay(encodeReplay(in), out, error)) << error;
    EXPECT_EQ(out.gameVersion, "0.1.0");
    EXPECT_EQ(out.platform, "desktop-x86_64");
    EXPECT_EQ(out.startedAt, 1893456000);
    EXPECT_EQ(out.game, 7);
    EXPECT_EQ(out.dailyDay, 9497);
    EXPECT_EQ(out.badScore, 2);
    EXPECT_EQ(out.carried, 0x4003u);
    EXPECT_EQ(out.random, (Random::State{11, 12}));
    EXPECT_EQ(out.fxRandom, (Random::State{13, 14}));
    EXPECT_EQ(out.realtime, 123.25);
    EXPECT_EQ(out.screen, (Vec2{501.0f, 890.0f}));
    EXPECT_EQ(out.store, (std::map<std::string, std::int32_t>{{"highScore", 40}, {"currentScore", -3}}));
    // Nine frames must come back as nine: a repeated frame counts on its own, and none may be
    // merged with its neighbour.
    ASSERT_EQ(out.frames.size(), 9u);
    EXPECT_EQ(out.frames[3].dt, 0.1f);
    // Frame 4 repeats frame 3, so it must come back with its full contents, the screen here and
    // the touch and pointer below.
    EXPECT_EQ(out.frames[4].screen, (Vec2{501.0f, 890.0f}));
    EXPECT_TRUE(out.frames[0].input.touches.empty());
    ASSERT_EQ(out.frames[4].input.touches.size(), 1u);
    EXPECT_EQ(out.frames[4].input.touches[0].id, 1);
    EXPECT_EQ(out.frames[4].input.touches[0].position, (Vec2{100.5f, 700.25f}));
    EXPECT_TRUE(out.frames[4].input.pointer.held);
    EXPECT_TRUE(out.frames[4].input.pointer.pressedThisFrame);
    EXPECT_FALSE(out.frames[4].input.pointer.releasedThisFrame);
    EXPECT_EQ(out.frames[5].dt, 1.0f / 30);
    EXPECT_EQ(out.frames[5].input.controls,
              (std::vector<ControlEvent>{ControlEvent::keyDown(Key::Space), ControlEvent::padStick({0.5f, -0.25f})}));
    EXPECT_TRUE(out.frames[5].input.pointer.steered);
    EXPECT_EQ(out.frames[6].input.controls, std::vector<ControlEvent>{ControlEvent::keyUp(Key::Space)});
    EXPECT_FALSE(out.frames[6].input.controlsCovered);
    EXPECT_EQ(out.frames[7].input.controls, std::vector<ControlEvent>{ControlEvent::keyUp(Key::Space)});
    EXPECT_TRUE(out.frames[7].input.controlsCovered);
    EXPECT_TRUE(out.frames[8].input.controls.empty());
    // Clearing the keys leaves the pointer alone, so an empty control list must not cost the frame
    // its other input.
    EXPECT_TRUE(out.frames[8].input.pointer.steered);
    EXPECT_EQ(out.heldControls, (std::vector<ControlEvent>{ControlEvent::padAdded(), ControlEvent::padDown(PadButton::A)}));
    ASSERT_EQ(out.adEvents.size(), 2u);
    EXPECT_EQ(out.adEvents[0].kind, ReplayAdEvent::Kind::Rewarded);
    EXPECT_EQ(out.adEvents[0].text, "gems");
    EXPECT_EQ(out.adEvents[0].amount, 50.0);
    ASSERT_EQ(out.adAnswers.size(), 2u);
    EXPECT_EQ(out.adAnswers[1].call, 2u);
    EXPECT_EQ(out.adAnswers[1].query, ReplayAdAnswer::Query::Interstitial);
    EXPECT_EQ(out.outsideStops, (std::vector<std::uint32_t>{5}));
    EXPECT_EQ(out.score, 17);
    EXPECT_EQ(out.stops, 2);
}

TEST(ReplayFile, RefusesADamagedForeignOrNewerFileWithAClearMessage) {
    const std::vector<std::uint8_t> good = encodeReplay(smallReplay());
    // Works on a copy, so each case differs from the good file in one byte and the cases don't
    // affect each other.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 5);
    // These 25 bytes are one more than the 24 of the header, so the text cannot be turned away
    // merely for being too short to hold one.
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!',
                                      '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // XOR with 0x10 flips one bit, so that byte differs whatever it was. Byte 8 lies in the
    // header, outside the bytes the checksum covers, and a changed format there must be named by
    // its number and not reported as damage.
    const Case cases[] = {
        {"one byte of the frames changed", changed(good.size() - 40, good[good.size() - 40] ^ 0x10), "damaged"},
        {"cut short", cut, "damaged"},
        {"empty", {}, "not a Lumivax replay"},
        {"another file", text, "not a Lumivax replay"},
        {"a newer format", changed(8, 2), "format 2"},
    };
    for (const Case& c : cases) {
        Replay out;
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes, out, error)) << c.what;
        // Looks for a part of the message only, so the words around it can change without breaking
        // the test.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, AFileWhoseChecksumFitsButWhoseFieldsDoNotIsRefused) {
    // Fields past their limits under a checksum made for them: written by something else than the game.
    std::vector<std::uint8_t> bytes = encodeReplay(smallReplay());
    // The payload starts after these 24 bytes, and the last eight of them, 16 to 23, hold its
    // checksum.
    const std::size_t header = 24;
    std::vector<std::uint8_t> payload(bytes.begin() + header, bytes.end());
    payload[0] = 0xff;  // the version's length, far past the end
    payload[1] = 0xff;
    // A 64-bit FNV-1a hash of the altered payload. Without a checksum made anew the file would be
    // refused as damaged, and the limits on the fields would never be reached.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : payload) h = (h ^ b) * 0x100000001b3ull;
    // Stored lowest byte first: i = 0 puts the low eight bits at byte 16 and i = 7 the top eight
    // at byte 23.
    for (int i = 0; i < 8; ++i) bytes[16 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    std::copy(payload.begin(), payload.end(), bytes.begin() + header);
    Replay out;
    std::string error;
    EXPECT_FALSE(decodeReplay(bytes, out, error));
    EXPECT_NE(error.find("do not fit"), std::string::npos) << error;
}

TEST(Replay, ARunThatNoLongerEndsAsRecordedSaysSoAndWhy) {
    test::TempDir dir("lv-replay-differs");
    playRuns(dir.path(), 1, 5, 60.0f);
    Replay replay = readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(1));
    // The untouched replay must play the same first; otherwise the differences found below could
    // not be put down to the changes made to it.
    ASSERT_TRUE(checkReplay(replay, Settings{}).same);

    Replay otherScore = replay;
    // Only the expected end changes, so the run plays as before and misses its score by one.
    // Version and platform are still this build's, which leaves changed rules as the reason to
    // give.
    otherScore.score += 1;
    const ReplayCheck differs = checkReplay(otherScore, Settings{});
    EXPECT_FALSE(differs.same);
    EXPECT_NE(differs.message.find("no longer plays the same"), std::string::npos) << differs.message;
    EXPECT_NE(differs.message.find("rules have changed"), std::string::npos) << differs.message;

    // Made by an older version whose course went elsewhere: the touches no longer reach the same end.
    Replay older = replay;
    older.gameVersion = "0.0.9";
    // The version alone would not alter how the run plays; the other random state makes it end
    // differently, and the version then decides which reason is given.
    older.random = {1, 2};
    const ReplayCheck outdated = checkReplay(older, Settings{});
    EXPECT_FALSE(outdated.same);
    EXPECT_NE(outdated.message.find("recorded by Lumivax 0.0.9"), std::string::npos) << outdated.message;

    Replay elsewhere = replay;
    // The version stays that of this build, so the reason has to come from the platform.
    elsewhere.platform = "web-wasm32";
    elsewhere.random = {1, 2};
    const ReplayCheck platform = checkReplay(elsewhere, Settings{});
    EXPECT_FALSE(platform.same);
    EXPECT_NE(platform.message.find("recorded on web-wasm32"), std::string::npos) << platform.message;
}

// Checks the program's exit codes as well as its words: 0 for a replay that ends as recorded, 1
// for one that plays but ends differently, and 2 for a file that is refused.
TEST(Replay, TheProgramChecksAReplayAndRefusesADamagedOne) {
    test::TempDir dir("lv-replay-program");
    playRuns(dir.path() / "data", 1, 6, 60.0f);
    const fs::path good = dir.path() / "data" / "replays" / ReplayRecorder::recentFile(1);
    const test::ProgramRun ok = test::runProgram("--headless --replay " + good.string());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("ends as recorded"), std::string::npos) << ok.output;

    Replay changed = readReplay(good);
    changed.score += 3;
    std::string error;
    // Written through the normal writer, so the file itself is sound and only its score is off;
    // the program has to play it to find out.
    ASSERT_TRUE(writeReplayFile(dir.path() / "changed.lvr", changed, error)) << error;
    const test::ProgramRun differs = test::runProgram("--headless --replay " + (dir.path() / "changed.lvr").string());
    EXPECT_EQ(differs.exitCode, 1) << differs.output;
    EXPECT_NE(differs.output.find("no longer plays the same"), std::string::npos) << differs.output;

    std::string bytes = test::readFile(good);
    // XOR with a value other than zero changes the byte whatever it held.
    bytes[bytes.size() / 2] ^= 0x5a;
    const fs::path damaged = dir.path() / "damaged.lvr";
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // The file must be closed before the program starts, as bytes still in the stream's buffer
    // would make it look cut short.
    std::fclose(f);
    // The refusal is looked for on the error stream, unlike the results of the two runs above.
    const test::ProgramRun refused = test::runProgram("--headless --replay " + damaged.string(), test::Capture::Stderr);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("damaged"), std::string::npos) << refused.output;

    // A picture of its last frame, and of its frames as a film.
    const fs::path shot = dir.path() / "end.png";
    EXPECT_EQ(test::runProgram("--replay " + good.string() + " --screenshot " + shot.string()).exitCode, 0);
    EXPECT_GT(fs::file_size(shot), 1000u);
    const fs::path film = dir.path() / "film";
    const Replay played = readReplay(good);
    double seconds = 0.0;
    // The length is summed from the frames' own times, as the run's frames need not match the
    // film's thirty a second.
    for (const ReplayFrame& fr : played.frames) seconds += fr.dt;
    EXPECT_EQ(test::runProgram("--replay " + good.string() + " --video " + film.string() + " --size 180x320").exitCode, 0);
    const auto pictures = static_cast<double>(std::distance(fs::directory_iterator(film), fs::directory_iterator()));
    // A run of 10 s should give about 300 pictures, and 298 to 302 pass; the slack covers rounding
    // at the two ends.
    EXPECT_NEAR(pictures, seconds * 30.0, 2.0) << "thirty pictures a second of the run";
}

// Runs the game recorded (scripts/replay-fixtures.sh): each must still end where it did. A change to the rules
// that changes how a run plays fails here; when the change is meant, make the fixtures again with that script.
TEST(Replay, TheRecordedFixturesStillEndWhereTheyDid) {
    const fs::path dir = fs::path(LV_SOURCE_DIR) / "tests" / "replays";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".lvr") continue;
        const Replay replay = readReplay(entry.path());
        EXPECT_GT(replay.score, 0) << entry.path() << ": a fixture is a climb, not a fall at the start";
        const ReplayCheck check = checkReplay(replay, Settings{});
        EXPECT_TRUE(check.same) << entry.path().filename() << ": " << check.message;
        ++checked;
    }
    // With no replay in the directory the loop would check nothing and pass, so a least number is
    // required.
    EXPECT_GE(checked, 4) << "the fixtures are missing from " << dir;
}

// A run stopped at its time limit while its ball flies catches the ball after its stop; the next run (here one that
// goes through the settings screen first) must start from what its replay starts from, and end as it did.
TEST(Replay, TheRunAfterOneStoppedAtItsLimitPlaysAgainToItsScore) {
    test::TempDir dir("lv-replay-limit");
    // One session plays both runs, because the test is about what the first leaves behind for the
    // second; a new session for each would start clean and hide it.
    GameSession session(SessionConfig{.dataDir = dir.path(), .seed = 3});
    std::vector<RunRecord> records;
    // At 60 frames a second the limit of 40 * 60 = 2400 frames is 40 s of play.
    AutoplayConfig config{.runs = 2, .seed = 3, .fps = 60.0f, .frameLimit = 40 * 60, .spend = true};
    config.habits.settings = 1.0f;
    playAutoplayRuns(session, config, [&](const RunRecord& r) { records.push_back(r); });
    // The lines below index both records, so the test stops here if either is missing.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].cause, "limit") << "the first run must end at its limit, or this tests nothing";
    for (int game = 1; game <= 2; ++game) {
        const Replay replay = readReplay(dir.path() / "replays" / ReplayRecorder::recentFile(game));
        EXPECT_EQ(replay.score, records[game - 1].score);
        const ReplayCheck check = checkReplay(replay, Settings{});
        EXPECT_TRUE(check.same) << "game " << game << ": " << check.message;
    }
}

}  // namespace
}  // namespace lv
