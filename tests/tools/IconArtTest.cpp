// The icon the build draws: the red ball in the middle of a rounded square of night sky, transparent outside
// the rounded corners, at the size asked for; a size out of range is a usage error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/Png.h"

namespace lv {
namespace {

int drawIcon(const std::string& path, const std::string& side) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy ") + LV_ICON_TOOL_PATH + " " + path + " " + side + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(IconArtTest, TheBallGlowsInARoundedSquare) {
    const std::string path = testing::TempDir() + "lv_icon.png";
    ASSERT_EQ(drawIcon(path, "96"), 0);
    sdl::RgbaImage icon;
    std::string error;
    ASSERT_TRUE(sdl::readPng(path, icon, &error)) << error;
    ASSERT_EQ(icon.width, 96);
    ASSERT_EQ(icon.height, 96);
    const auto alpha = [&](int x, int y) { return icon.at(x, y) & 0xFF; };
    const auto red = [&](int x, int y) { return icon.at(x, y) >> 24; };
    const auto green = [&](int x, int y) { return (icon.at(x, y) >> 16) & 0xFF; };
    for (const auto& [x, y] : {std::pair{0, 0}, {95, 0}, {0, 95}, {95, 95}, {2, 2}})
        EXPECT_EQ(alpha(x, y), 0u) << "corner " << x << "," << y;
    for (const auto& [x, y] : {std::pair{48, 0}, {0, 48}, {95, 48}, {48, 95}, {48, 48}})
        EXPECT_EQ(alpha(x, y), 255u) << "inside " << x << "," << y;
    // The ball's red rim, a stripe away from the middle, and its glow fading towards the edge.
    const int rim = 48 - 19;
    EXPECT_GT(red(48, rim), 200u);
    EXPECT_LT(green(48, rim), 60u);
    EXPECT_GT(red(48, 48 - 30), red(48, 4));
    EXPECT_GT(red(48, 4), red(48, 1) / 2);
    std::filesystem::remove(path);
}

TEST(IconArtTest, ASizeOutOfRangeIsAUsageError) {
    const std::string path = testing::TempDir() + "lv_icon_bad.png";
    for (const char* side : {"8", "5000", "64px", ""}) {
        EXPECT_EQ(drawIcon(path, side), 2) << side;
        EXPECT_FALSE(std::filesystem::exists(path)) << side;
    }
}

}  // namespace
}  // namespace lv
