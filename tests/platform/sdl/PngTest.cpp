// PNG files of the screenshots: what is written reads back, and damage is noticed; offsets into large
// pictures do not wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/PixelOffsets.h"
#include "platform/sdl/Png.h"

namespace lv {
namespace {

using sdl::RgbaImage;

TEST(PngTest, WhatIsWrittenReadsBackAndDamageIsNoticed) {
    RgbaImage img;
    img.width = 300;  // a row longer than one stored block holds, rows spanning blocks
    img.height = 90;
    img.pixels.resize(300 * 90 * 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
    const auto path = (std::filesystem::temp_directory_path() / "lv_png_test.png").string();
    std::string err;
    ASSERT_TRUE(sdl::writePng(img, path, &err)) << err;
    RgbaImage back;
    ASSERT_TRUE(sdl::readPng(path, back, &err)) << err;
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 90);
    EXPECT_EQ(back.pixels, img.pixels);

    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(200);
        f.put('\x5a');
    }
    EXPECT_FALSE(sdl::readPng(path, back, &err));
    EXPECT_NE(err.find("checksum"), std::string::npos) << err;
    std::filesystem::remove(path);
}

RgbaImage patterned(int w, int h) {
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.resize(sdl::pixelCount(w, h) * 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
    return img;
}

// The lengths of the image data chunks, in file order.
std::vector<std::size_t> idatLengths(const std::vector<std::uint8_t>& png) {
    std::vector<std::size_t> lengths;
    for (std::size_t p = 8; p + 12 <= png.size();) {
        const std::size_t len = (std::size_t{png[p]} << 24) | (png[p + 1] << 16) | (png[p + 2] << 8) | png[p + 3];
        if (std::equal(png.begin() + static_cast<std::ptrdiff_t>(p + 4), png.begin() + static_cast<std::ptrdiff_t>(p + 8),
                       "IDAT"))
            lengths.push_back(len);
        p += 12 + len;
    }
    return lengths;
}

TEST(PngTest, ImageDataLongerThanAChunkHoldsIsSpreadOverSeveral) {
    const RgbaImage img = patterned(300, 90);
    const auto whole = idatLengths(sdl::encodePng(img));
    ASSERT_EQ(whole.size(), 1u);
    const auto bytes = sdl::encodePng(img, 1000);
    const auto pieces = idatLengths(bytes);
    EXPECT_EQ(pieces.size(), (whole[0] + 999) / 1000);
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](std::size_t n) { return n <= 1000; }));
    const auto path = (std::filesystem::temp_directory_path() / "lv_png_chunks_test.png").string();
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    RgbaImage back;
    std::string err;
    ASSERT_TRUE(sdl::readPng(path, back, &err)) << err;
    EXPECT_EQ(back.pixels, img.pixels);
    std::filesystem::remove(path);
}

TEST(PixelOffsetsTest, OffsetsIntoPicturesPastTwoGigapixelsDoNotWrap) {
    // 50,000 x 50,000: 2.5e9 pixels, 1e10 bytes of RGBA. An int product wraps at 2^31.
    constexpr int side = 50'000;
    static_assert(sdl::pixelCount(side, side) == 2'500'000'000ull);
    EXPECT_EQ(sdl::pixelCount(side, side) * 4, 10'000'000'000ull);
    EXPECT_EQ(sdl::pixelIndex(side - 1, side - 1, side), 2'500'000'000ull - 1);
    EXPECT_EQ(sdl::pixelIndex(3, 46'341, 46'341), 46'341ull * 46'341ull + 3);  // just past 2^31
    EXPECT_EQ(sdl::rowOffset(side - 1, side * 4), 49'999ull * 200'000ull);
    EXPECT_EQ(sdl::pixelCount(70'000, 70'000), 4'900'000'000ull);  // past 2^32 as well
}

}  // namespace
}  // namespace lv
