// The WAV writer: a header other tools read, and samples converted to 16 bits without surprises at the extremes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/WavFile.h"

namespace lv {
namespace {

// Reads a little-endian number of up to 4 bytes, starting from its last byte so that each shift
// makes room for the next lower one: ff 7f gives 0x7f, then 0x7fff = 32767. The caller must keep
// at + bytes within the buffer, since nothing here checks it.
std::uint32_t little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

std::int16_t sampleAt(const std::vector<std::uint8_t>& b, std::size_t index) {
    // Samples follow the 44 byte header, two bytes each. The cast brings back the sign: 0x8001
    // becomes -32767.
    return static_cast<std::int16_t>(little(b, 44 + 2 * index, 2));
}

TEST(WavFile, TheHeaderDescribesMono16BitPcmOfTheGivenRateAndLength) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{44101}}) {
        SCOPED_TRACE(count);
        const auto b = wavBytes(std::vector<float>(count, 0.25f), 22050);
        // An assertion that stops the test, because the fixed offsets below need a whole header.
        // With no samples the file is the header alone.
        ASSERT_EQ(b.size(), 44 + 2 * count);
        EXPECT_EQ(tag(b, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field: 44101 samples make 88246 bytes, and
        // the field holds 88238.
        EXPECT_EQ(little(b, 4, 4), b.size() - 8);
        EXPECT_EQ(tag(b, 8), "WAVE");
        EXPECT_EQ(tag(b, 12), "fmt ");
        EXPECT_EQ(little(b, 16, 4), 16u);
        EXPECT_EQ(little(b, 20, 2), 1u);  // PCM
        EXPECT_EQ(little(b, 22, 2), 1u);  // mono
        EXPECT_EQ(little(b, 24, 4), 22050u);
        // 22050 samples a second x 2 bytes each.
        EXPECT_EQ(little(b, 28, 4), 44100u);  // bytes a second
        EXPECT_EQ(little(b, 32, 2), 2u);
        EXPECT_EQ(little(b, 34, 2), 16u);
        EXPECT_EQ(tag(b, 36), "data");
        EXPECT_EQ(little(b, 40, 4), 2 * count);
    }
}

TEST(WavFile, SamplesAreRoundedClampedAndLittleEndian) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // Samples are scaled by 32767 on both sides, so -1 gives -32767 and -32768 never appears, even
    // for clamped input. NaN becomes silence.
    const Case cases[] = {
        {0.0f, 0},         {1.0f, 32767},     {-1.0f, -32767},     {0.5f, 16384},  // 16383.5 rounds away from zero
        {-0.5f, -16384},   {2.5f, 32767},     {-7.0f, -32767},     {1.0f / 32767.0f, 1},
        {0.4f / 32767, 0}, {0.6f / 32767, 1}, {-0.6f / 32767, -1}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    std::vector<float> in;
    for (const Case& c : cases) in.push_back(c.in);
    const auto b = wavBytes(in, 44100);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(sampleAt(b, i), cases[i].out) << "input " << cases[i].in;
    // The low byte comes first.
    EXPECT_EQ(b[44 + 2], 0xff);
    EXPECT_EQ(b[44 + 3], 0x7f);
}

TEST(WavFile, WritesTheBytesToAFileAndSaysWhyWhenItCannot) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("lv_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<float> samples = {0.1f, -0.2f, 0.3f};
    std::string error;
    ASSERT_TRUE(writeWav((dir / "a.wav").string(), samples, 44100, error)) << error;
    std::ifstream f(dir / "a.wav", std::ios::binary);
    const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, wavBytes(samples, 44100));

    // The writer does not create directories, so a path through one that does not exist fails, and
    // the error has to name that path.
    EXPECT_FALSE(writeWav((dir / "missing" / "b.wav").string(), samples, 44100, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lv
