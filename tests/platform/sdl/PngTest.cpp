// PNG files of the screenshots: what is written reads back, and damage is noticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace lv
