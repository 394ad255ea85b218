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

    // Damage anywhere is refused, never read as a different picture: a changed byte inside the image data, a
    // changed byte in the header, and a file cut short.
    const auto good = std::filesystem::file_size(path);
    struct Damage {
        const char* what;
        std::uintmax_t at;  // the byte changed; 0: cut the file in half instead
    };
    for (const Damage d : {Damage{"image data", good / 2}, Damage{"header", 20}, Damage{"cut short", 0}}) {
        ASSERT_TRUE(sdl::writePng(img, path, &err)) << err;
        if (d.at == 0) {
            std::filesystem::resize_file(path, good / 2);
        } else {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(static_cast<std::streamoff>(d.at));
            const char was = static_cast<char>(f.get());
            f.seekp(static_cast<std::streamoff>(d.at));
            f.put(static_cast<char>(was ^ 0x5a));
        }
        err.clear();
        EXPECT_FALSE(sdl::readPng(path, back, &err)) << d.what;
        EXPECT_EQ(err.rfind(path + ": ", 0), 0u) << d.what << ": " << err;
    }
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

TEST(PngTest, PicturesAreWrittenCompressed) {
    // A screenshot is mostly flat colour: stored uncompressed, 540x960 would be 2 MB.
    RgbaImage flat;
    flat.width = 540;
    flat.height = 960;
    flat.pixels.assign(sdl::pixelCount(540, 960) * 4, 0);
    for (std::size_t i = 0; i < flat.pixels.size(); i += 4) {
        flat.pixels[i + 2] = static_cast<std::uint8_t>(40 + (i / (540 * 4)) / 8);  // a gentle vertical gradient
        flat.pixels[i + 3] = 255;
    }
    const auto bytes = sdl::encodePng(flat);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LT(bytes.size(), flat.pixels.size() / 50);
}

TEST(PngTest, PicturesTallerThanAMillionRowsWriteAndReadBack) {
    // A course map of a high course is millions of rows tall; libpng refuses more than a million by default.
    const RgbaImage tall = patterned(2, 1'100'000);
    const auto path = (std::filesystem::temp_directory_path() / "lv_png_tall_test.png").string();
    std::string err;
    ASSERT_TRUE(sdl::writePng(tall, path, &err)) << err;
    RgbaImage back;
    ASSERT_TRUE(sdl::readPng(path, back, &err)) << err;
    EXPECT_EQ(back.height, 1'100'000);
    EXPECT_EQ(back.pixels, tall.pixels);
    std::filesystem::remove(path);
}

// Two small files of other kinds than the game writes: 16-bit grey (3x2), and a 2-bit palette with
// transparency (4x1: red, half-transparent green, transparent blue, white).
constexpr std::uint8_t kGrey16[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x03,
    0x00, 0x00, 0x00, 0x02, 0x10, 0x00, 0x00, 0x00, 0x00, 0xe8, 0x8f, 0xe5, 0x85, 0x00, 0x00, 0x00, 0x16, 0x49, 0x44, 0x41,
    0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x68, 0x68, 0xf8, 0xff, 0x9f, 0x41, 0xc8, 0x64, 0xf5, 0xd9, 0x7a, 0x06, 0x00, 0x22,
    0xfe, 0x05, 0x3c, 0xaa, 0x97, 0x64, 0xcf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr std::uint8_t kPalette[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x84, 0x52, 0xe7, 0x5e, 0x00, 0x00, 0x00,
    0x0c, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xfb,
    0x00, 0x60, 0xf6, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52, 0x4e, 0x53, 0xff, 0x80, 0x00, 0x7f, 0x6d, 0x68, 0x78,
    0x00, 0x00, 0x00, 0x0a, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x90, 0x06, 0x00, 0x00, 0x1d, 0x00, 0x1c,
    0x8e, 0xf4, 0xf5, 0x21, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(PngTest, OtherKindsOfPngReadAsRgba) {
    struct Case {
        const char* what;
        const std::uint8_t* bytes;
        std::size_t size;
        int width, height;
        std::vector<std::uint32_t> colours;  // 0xRRGGBBAA, rows from the top
    };
    const Case cases[] = {
        {"16-bit grey", kGrey16, sizeof kGrey16, 3, 2, {0x000000FF, 0x808080FF, 0xFFFFFFFF, 0x121212FF, 0xABABABFF, 0x7F7F7FFF}},
        {"palette with transparency", kPalette, sizeof kPalette, 4, 1, {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0xFFFFFFFF}},
    };
    const auto path = (std::filesystem::temp_directory_path() / "lv_png_kinds_test.png").string();
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes), static_cast<std::streamsize>(c.size));
        RgbaImage image;
        std::string err;
        ASSERT_TRUE(sdl::readPng(path, image, &err)) << c.what << ": " << err;
        ASSERT_EQ(image.width, c.width) << c.what;
        ASSERT_EQ(image.height, c.height) << c.what;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(image.at(x, y), c.colours[static_cast<std::size_t>(y * c.width + x)])
                    << c.what << " at " << x << "," << y;
    }
    std::filesystem::remove(path);
}

TEST(PngTest, NoPictureIsNoFile) {
    RgbaImage short_;
    short_.width = 4;
    short_.height = 4;
    short_.pixels.resize(4 * 3 * 4);  // a row missing
    std::string err;
    EXPECT_TRUE(sdl::encodePng(short_).empty());
    EXPECT_FALSE(sdl::writePng(short_, (std::filesystem::temp_directory_path() / "lv_png_none.png").string(), &err));
    EXPECT_FALSE(err.empty());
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
