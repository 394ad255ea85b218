// --dump-sounds as a designer runs it: a WAV for every clip the game synthesizes and a sounds.json that lists them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SoundDump.h"
#include "platform/ClipMeasures.h"
#include "scene/Sounds.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

// Runs the built program with --dump-sounds, then synthesizes the same clips in the test and
// compares the two: the number of clips, each file's size and each measure in the report. The
// second test calls dumpSounds directly, to see a failure come back as false with a message.
TEST(SoundDump, TheProgramWritesEveryClipAndItsMeasures) {
    // Neither this directory nor its parent is made here, so the program has to create both levels
    // itself.
    const fs::path dir = fs::temp_directory_path() / ("lv_sounds_" + std::to_string(::getpid())) / "made";
    // A program that hangs is ended after 60 seconds and gives a status other than 0, so the test
    // fails instead of waiting for ever.
    const std::string cmd = std::string("timeout 60 ") + LV_EXE_PATH + " --dump-sounds " + dir.string() + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    std::ifstream reportFile(dir / "sounds.json");
    const nlohmann::json report = nlohmann::json::parse(reportFile);
    EXPECT_EQ(report["sampleRate"], kSampleRate);
    SoundBank bank;
    synthesizeSounds(bank);
    ASSERT_EQ(report["clips"].size(), bank.size());
    for (const nlohmann::json& c : report["clips"]) {
        const std::string name = c["name"];
        SCOPED_TRACE(name);
        const SoundClip* clip = bank.find(name);
        ASSERT_NE(clip, nullptr);
        // Each WAV holds the clip's samples behind its 44-byte header; the numbers are the clip's own.
        EXPECT_EQ(fs::file_size(dir / c["file"].get<std::string>()), 44 + 2 * clip->samples.size());
        const ClipMeasures m = ClipMeasures::of(*clip);
        EXPECT_FLOAT_EQ(c["duration"].get<float>(), m.duration);
        EXPECT_FLOAT_EQ(c["peak"].get<float>(), m.peak);
        EXPECT_FLOAT_EQ(c["audibleRms"].get<float>(), m.audibleRms);
        EXPECT_FLOAT_EQ(c["seamStep"].get<float>(), m.seamStep);
        const bool loop = std::find(std::begin(sounds::loopable), std::end(sounds::loopable), name) != std::end(sounds::loopable);
        EXPECT_EQ(c["loop"].get<bool>(), loop);
    }
    fs::remove_all(dir.parent_path());
}

TEST(SoundDump, ADirectoryThatCannotBeMadeIsAnError) {
    const fs::path file = fs::temp_directory_path() / ("lv_sounds_file_" + std::to_string(::getpid()));
    // A plain file stands where the parent directory should be. Nothing can be created inside it,
    // not even by root, whom a read-only directory would not stop.
    std::ofstream(file) << "x";
    SoundBank bank;
    bank.add(SoundClip{"a", {0.0f, 0.1f}});
    std::string error;
    EXPECT_FALSE(dumpSounds(bank, (file / "inside").string(), error));
    EXPECT_NE(error.find("inside"), std::string::npos) << error;
    fs::remove(file);
}

}  // namespace
}  // namespace lv
