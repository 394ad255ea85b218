// The label fonts: fontconfig's DejaVu Sans and its Bold when the system has them, the build-time files when
// fontconfig knows no fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/sdl/LabelFonts.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

TEST(LabelFontsTest, FontconfigFindsDejaVuSansAndItsBold) {
    const sdl::LabelFonts fonts = sdl::findLabelFonts("/nowhere/regular.ttf", "/nowhere/bold.ttf");
    // The build machine has DejaVu installed (scripts/setup.sh): the answer comes from fontconfig.
    EXPECT_TRUE(fs::is_regular_file(fonts.regular)) << fonts.regular;
    EXPECT_TRUE(fs::is_regular_file(fonts.bold)) << fonts.bold;
    const std::string regular = fs::path(fonts.regular).filename().string();
    const std::string bold = fs::path(fonts.bold).filename().string();
    EXPECT_EQ(regular.rfind("DejaVuSans", 0), 0u) << regular;
    EXPECT_EQ(regular.find("Bold"), std::string::npos) << regular;
    EXPECT_EQ(bold.rfind("DejaVuSans", 0), 0u) << bold;
    EXPECT_NE(bold.find("Bold"), std::string::npos) << bold;
    EXPECT_EQ(&sdl::labelFonts(), &sdl::labelFonts()) << "asked once a process";
    EXPECT_TRUE(fs::is_regular_file(sdl::labelFonts().regular));
}

// Points fontconfig at a configuration for the length of a test, then puts the old one back.
struct FontconfigFile {
    std::optional<std::string> before;
    explicit FontconfigFile(const fs::path& file) {
        if (const char* was = std::getenv("FONTCONFIG_FILE")) before = was;
        ::setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    ~FontconfigFile() {
        if (before)
            ::setenv("FONTCONFIG_FILE", before->c_str(), 1);
        else
            ::unsetenv("FONTCONFIG_FILE");
    }
};

TEST(LabelFontsTest, WithoutFontsInFontconfigTheBuildTimeFilesAreUsed) {
    const fs::path dir = fs::path(testing::TempDir()) / "lv_no_fonts";
    fs::create_directories(dir / "cache");
    const fs::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>"
                        << (dir / "cache").string() << "</cachedir></fontconfig>\n";
    const FontconfigFile empty(conf);
    const sdl::LabelFonts fonts = sdl::findLabelFonts("/built/regular.ttf", "/built/bold.ttf");
    EXPECT_EQ(fonts.regular, "/built/regular.ttf");
    EXPECT_EQ(fonts.bold, "/built/bold.ttf");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lv
