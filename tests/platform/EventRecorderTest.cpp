// The flight recorder: stamped JSON lines in frame order, half-second samples at any frame rate, buffering and
// flushing (and lines written at once into a pipe), unusable files and failing writes, the store's problems, and
// the --events option of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/GameSession.h"
#include "platform/EventRecorder.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::TestWorld;

struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::vector<std::string> fileLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line of the record, each of which must be a JSON object.
std::vector<json> readRecord(const fs::path& file) {
    std::vector<json> out;
    for (const std::string& line : fileLines(file)) {
        json j = json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
        if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

std::vector<json> eventsNamed(const std::vector<json>& record, const std::string& name) {
    std::vector<json> out;
    for (const json& j : record)
        if (j.value("event", "") == name) out.push_back(j);
    return out;
}

// Records a tick at every frame tick, carrying a field that tries to overwrite the frame stamp.
struct Ticker : ComponentOf<Ticker> {
    int ticks = 0;
    void update() override { scene().recorder().record("tick", {{"count", ++ticks}, {"frame", 999}}); }
};

// What the game's sample provider would be: a component that registers while it lives.
struct BallProbe : ComponentOf<BallProbe> {
    int* calls = nullptr;
    SampleSource samples;
    void awake() override {
        samples = scene().recorder().provideSamples([this] {
            if (calls) ++*calls;
            return json{{"ball", {1.5, -2.0}}, {"state", "flying"}};
        });
    }
};

struct RecordedWorld {
    TempDir dir{"lv_recorder"};
    fs::path file = dir.path / "events.jsonl";
    TestWorld world;
    int sampleCalls = 0;

    explicit RecordedWorld(float dt = 1.0f / 60.0f, float timeScale = 1.0f) {
        world.dt = dt;
        std::string error;
        EXPECT_TRUE(world.services.recorder.start(file, error)) << error;
        world.load([this](Scene& s) {
            s.create("ticker").add<Ticker>();
            s.create("ball").add<BallProbe>().calls = &sampleCalls;
        });
        world.s().time().timeScale = timeScale;
    }
    std::vector<json> record() {
        world.services.recorder.flush();
        return readRecord(file);
    }
};

TEST(EventRecorder, LinesAreStampedObjectsInFrameOrderAndTheClockRunsOnThroughReloads) {
    RecordedWorld r;
    r.world.frames(30);
    r.world.s().requestReload();
    r.world.frames(1);
    r.world.frames(59);
    const std::vector<json> record = r.record();
    ASSERT_FALSE(record.empty());

    std::uint64_t lastFrame = 0;
    double lastT = 0.0;
    for (const json& line : record) {
        ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << line;
        ASSERT_TRUE(line.contains("frame") && line["frame"].is_number_unsigned()) << line;
        ASSERT_TRUE(line.contains("event") && line["event"].is_string()) << line;
        EXPECT_GE(line["frame"].get<std::uint64_t>(), lastFrame) << line;
        EXPECT_GE(line["t"].get<double>(), lastT) << line;
        lastFrame = line["frame"];
        lastT = line["t"];
    }
    // The stamps lead every line, so the file reads well by eye too.
    for (const std::string& text : fileLines(r.file)) EXPECT_EQ(text.rfind("{\"t\":", 0), 0u) << text;

    const std::vector<json> ticks = eventsNamed(record, "tick");
    ASSERT_EQ(ticks.size(), 90u);
    // A field cannot overwrite a stamp: the tick of frame 1 says frame 1.
    EXPECT_EQ(ticks.front()["frame"], 1u);
    EXPECT_EQ(ticks.front()["count"], 1);
    EXPECT_EQ(ticks.back()["frame"], 90u);
    // Game time since the program started: the reload does not set it back.
    EXPECT_NEAR(ticks.back()["t"].get<double>(), 90.0 / 60.0, 1e-4);

    const std::vector<json> reloads = eventsNamed(record, "scene_reload");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0]["frame"], 31u);
}

// A sample is due at the first frame at or after each multiple of half a second of game time: frame f has one
// exactly when (t of the frame before, t of f] holds a multiple. Frame rate and time scale only move it on the grid.
TEST(EventRecorder, SamplesFollowTheHalfSecondGridOfGameTimeAtAnyFrameRate) {
    struct Case {
        float dt;
        float timeScale;
        float stall;  // the 13th frame lasts this long instead (0: no stall)
        int samples;  // in 5.2 s of game time
    };
    // A frame longer than the interval takes one sample, and the grid goes on from where that frame ends: the
    // multiples it stepped over are not made up by the frames after it.
    const Case cases[] = {
        {1.0f / 25.0f, 1.0f, 0.0f, 10}, {1.0f / 60.0f, 1.0f, 0.0f, 10}, {1.0f / 144.0f, 1.0f, 0.0f, 10},
        {1.0f / 60.0f, 0.5f, 0.0f, 10}, {0.3f, 1.0f, 0.0f, 10},         {1.0f / 60.0f, 1.0f, 1.25f, 9},
    };
    constexpr double gameSeconds = 5.2;
    constexpr double slack = 1e-5;
    for (const Case& c : cases) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " scale " + std::to_string(c.timeScale) + " stall " +
                     std::to_string(c.stall));
        RecordedWorld r(c.dt, c.timeScale);
        for (int frame = 1; r.world.services.recorder.seconds() < gameSeconds; ++frame) {
            r.world.dt = frame == 13 && c.stall > 0.0f ? c.stall : c.dt;
            r.world.frames(1);
        }
        const std::vector<json> record = r.record();

        std::vector<double> tickT;  // by frame, from 1
        std::vector<int> samplesAt;
        tickT.push_back(0.0);
        for (const json& line : record) {
            const std::size_t frame = line["frame"];
            if (line["event"] == "tick") {
                ASSERT_EQ(frame, tickT.size());
                tickT.push_back(line["t"]);
            } else if (line["event"] == "sample") {
                ASSERT_EQ(frame + 1, tickT.size()) << "the sample comes after its frame's ticks";
                EXPECT_EQ(line["t"], tickT[frame]);
                EXPECT_EQ(line["ball"], json({1.5, -2.0}));
                EXPECT_EQ(line["state"], "flying");
                samplesAt.resize(tickT.size(), 0);
                ++samplesAt[frame];
            }
        }
        samplesAt.resize(tickT.size(), 0);
        int samples = 0;
        for (std::size_t f = 1; f < tickT.size(); ++f) {
            const double before = std::floor((tickT[f - 1] + slack) / 0.5);
            const double now = std::floor((tickT[f] + slack) / 0.5);
            EXPECT_EQ(samplesAt[f], now > before ? 1 : 0) << "frame " << f << " at t " << tickT[f];
            samples += samplesAt[f];
        }
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(r.sampleCalls, samples);
    }
}

TEST(EventRecorder, AProviderIsCalledOnlyWhileItsSourceLives) {
    RecordedWorld r;
    r.world.frames(31);
    EXPECT_EQ(r.sampleCalls, 1);

    // The ball's component goes with the reload; a new one registers in its place.
    r.world.s().requestReload();
    r.world.frames(1);
    r.world.frames(30);
    EXPECT_EQ(r.sampleCalls, 2);

    // A source that was replaced does not take the newer provider with it.
    EventRecorder& recorder = r.world.services.recorder;
    int olderCalls = 0, newerCalls = 0;
    SampleSource older = recorder.provideSamples([&] { return json{{"who", ++olderCalls}}; });
    {
        SampleSource newer = recorder.provideSamples([&] { return json{{"who", ++newerCalls}}; });
        older.release();
        const SampleSource copy = newer;  // a copied component registers nothing of its own
        EXPECT_FALSE(copy);
        r.world.frames(30);
        EXPECT_EQ(newerCalls, 1);
    }
    r.world.frames(60);
    EXPECT_EQ(newerCalls, 1);
    EXPECT_EQ(olderCalls, 0);
    EXPECT_EQ(r.sampleCalls, 2);  // the ball's provider was replaced for good
}

TEST(EventRecorder, WithoutAFileNothingIsBuiltCalledOrWritten) {
    TestWorld w;
    int built = 0, sampled = 0;
    SampleSource source = w.services.recorder.provideSamples([&] {
        ++sampled;
        return json::object();
    });
    w.load([](Scene& s) { s.create("ticker").add<Ticker>(); });
    w.frames(120);
    w.services.recorder.record("launch", [&] {
        ++built;
        return json{{"speed", 13.86}};
    });
    EXPECT_FALSE(w.services.recorder.recording());
    EXPECT_EQ(built, 0);
    EXPECT_EQ(sampled, 0);
}

TEST(EventRecorder, AFileThatCannotBeOpenedIsAnErrorNamingThePathAndTheReason) {
    TempDir dir("lv_recorder_bad");
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {{dir.path / "missing" / "events.jsonl", "No such file or directory"}, {dir.path, "Is a directory"}};
    for (const Case& c : cases) {
        EventRecorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.start(c.file, error));
        EXPECT_FALSE(recorder.recording());
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(EventRecorder, LinesAreBufferedAndReachTheFileAtRunStopFlushAndTheEnd) {
    TempDir dir("lv_recorder_flush");
    const fs::path file = dir.path / "events.jsonl";
    {
        EventRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.start(file, error)) << error;
        recorder.record("run_start");
        recorder.record("launch", {{"pullLength", 1.2}, {"speed", 13.5}});
        EXPECT_EQ(fileLines(file).size(), 0u);
        recorder.record("run_stop", {{"score", 7}, {"gems", 3}, {"balance", 40}});
        // Held by the file while the game still runs: a crash after the run loses nothing of it.
        const std::vector<json> lines = readRecord(file);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1]["pullLength"], 1.2);
        EXPECT_EQ(lines[2]["event"], "run_stop");
        EXPECT_EQ(lines[2]["balance"], 40);

        recorder.record("run_start");
        EXPECT_EQ(fileLines(file).size(), 3u);
        recorder.flush();
        EXPECT_EQ(fileLines(file).size(), 4u);
        recorder.record("gem", {{"tag", "Gem"}, {"value", 5}});
    }
    EXPECT_EQ(fileLines(file).size(), 5u);  // the recorder's end writes the rest
}

// A reader at the other end of a pipe (a terminal, a web page's console) sees each line when it happens, not at
// the end of the run.
TEST(EventRecorder, LinesIntoAPipeAreWrittenAtOnce) {
    TempDir dir("lv_recorder_pipe");
    const fs::path fifo = dir.path / "events.pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto readNow = [&] {
        std::string got;
        char chunk[4096];
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
        return got;
    };
    {
        EventRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.start(fifo, error)) << error;
        recorder.record("launch", {{"pullLength", 1.2}});
        const std::string first = readNow();
        ASSERT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
        EXPECT_EQ(json::parse(first)["event"], "launch");
        recorder.record("catch", {{"score", 1}});
        EXPECT_EQ(json::parse(readNow())["event"], "catch");
    }
    ::close(reader);
}

TEST(EventRecorder, AFailingWriteIsReportedOnceAndPlayGoesOn) {
    EventRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.start("/dev/full", error)) << error;
    testing::internal::CaptureStderr();
    for (int run = 0; run < 3; ++run) {
        recorder.record("run_start");
        recorder.record("run_stop", {{"score", run}});
    }
    recorder.flush();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(recorder.recording());
    EXPECT_NE(recorder.problem().find("/dev/full"), std::string::npos) << recorder.problem();
    EXPECT_NE(recorder.problem().find("No space left on device"), std::string::npos) << recorder.problem();
    std::size_t reports = 0;
    for (std::size_t at = 0; (at = said.find("flight record", at)) != std::string::npos; ++at) ++reports;
    EXPECT_EQ(reports, 1u) << said;
}

// Text a store message carries from outside (a path) may be anything: the line stays valid JSON.
TEST(EventRecorder, TextThatIsNotUtf8StillGivesAValidLine) {
    TempDir dir("lv_recorder_text");
    const fs::path file = dir.path / "events.jsonl";
    {
        EventRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.start(file, error)) << error;
        recorder.record("store_error", {{"message", std::string("cannot use /data/\xff\xfe")}});
    }
    const std::vector<json> lines = readRecord(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["message"].get<std::string>().rfind("cannot use /data/", 0), 0u);
}

TEST(EventRecorder, TheStoresProblemsAreRecordedAtOpenAndDuringPlay) {
    TempDir dir("lv_recorder_store");
    const fs::path events = dir.path / "events.jsonl";
    {
        // A data directory under a plain file cannot be made: the store says so as it opens.
        std::ofstream(dir.path / "plain-file") << "x";
        GameSession session(SessionConfig{.dataDir = dir.path / "plain-file" / "data", .eventsFile = events});
        ASSERT_EQ(session.eventsError(), "");
        session.frame({}, 1.0f / 60.0f);
    }
    std::vector<json> errors = eventsNamed(readRecord(events), "store_error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("cannot create the data directory"), std::string::npos) << errors[0];

    {
        // The store's file may not grow: a write during play fails, and the store reports it.
        GameSession session(SessionConfig{.dataDir = dir.path / "data", .eventsFile = events});
        session.store().setInt("highScore", 1);
        session.store().checkpoint();
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 4096;  // one page: the log's first frame passes it, whatever the background fold did
        setrlimit(RLIMIT_FSIZE, &tight);
        testing::internal::CaptureStderr();
        for (int i = 0; i < 20; ++i) session.store().setInt(indexedKey("boughtBall", i), i);
        testing::internal::GetCapturedStderr();
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previous);
        session.frame({}, 1.0f / 60.0f);
        session.frame({}, 1.0f / 60.0f);
    }
    errors = eventsNamed(readRecord(events), "store_error");
    ASSERT_GE(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("cannot save"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0]["frame"], 0u) << "recorded as the write fails, before the frame that follows";
}

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

ProgramRun runLumivax(const std::string& args, const fs::path& cwd) {
    ProgramRun run;
    const std::string cmd = "cd '" + cwd.string() + "' && " + std::string(LV_EXE_PATH) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, p)) run.output += buf;
    run.status = ::pclose(p);
    return run;
}

TEST(EventRecorder, TheProgramRecordsWithEventsAndNothingWithout) {
    TempDir dir("lv_recorder_program");
    const fs::path work = dir.path / "work";
    fs::create_directories(work);
    const std::string play = "--headless --autoplay --seed 4 --frames 7200 --data-dir '" + (dir.path / "data").string() + "'";

    const ProgramRun quiet = runLumivax(play, work);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_TRUE(fs::is_empty(work));

    const fs::path file = dir.path / "events.jsonl";
    const ProgramRun recorded = runLumivax(play + " --events '" + file.string() + "'", work);
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::vector<json> record = readRecord(file);
    // The autoplayer, waiting for the view as a person does, ends a run of this seed within two minutes; each end
    // reloads the scene.
    EXPECT_GE(eventsNamed(record, "scene_reload").size(), 1u);
    std::uint64_t lastFrame = 0;
    for (const json& line : record) {
        EXPECT_GE(line["frame"].get<std::uint64_t>(), lastFrame) << line;
        lastFrame = line["frame"];
    }

    const ProgramRun refused = runLumivax(play + " --events '" + (dir.path / "no" / "such.jsonl").string() + "'", work);
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find((dir.path / "no" / "such.jsonl").string()), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("No such file or directory"), std::string::npos) << refused.output;
}

}  // namespace
}  // namespace lv
