// The menu tells the player when progress is not being saved, and why, and says nothing while saving works.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

class SaveNoticeOnTheMenu : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lumivax-notice-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The notice's text after the menu has been up for a few frames of a game on this data directory.
    static std::string noticeOn(const fs::path& dataDir) {
        SessionConfig config;
        config.dataDir = dataDir;
        GameSession session(config);
        for (int i = 0; i < 3; ++i) session.frame({}, 1.0f / 60.0f);
        GameObject* notice = session.scene().findByName("Save Notice");
        if (!notice || !notice->get<Label>() || !notice->get<Image>()) return "no notice on the menu";
        const std::string& text = notice->get<Label>()->text;
        EXPECT_EQ(notice->get<Image>()->enabled(), !text.empty()) << "the plate goes with the text";
        return text;
    }

    fs::path root;
};

TEST_F(SaveNoticeOnTheMenu, SaysWhyProgressIsNotSaved) {
    std::ofstream(root / "plain-file") << "x";
    EXPECT_EQ(noticeOn(root / "plain-file" / "data"), "Progress is not being saved: its folder cannot be created");

    auto otherCopy = PrefStore::open(root / "shared");
    EXPECT_EQ(noticeOn(root / "shared"), "Progress is not being saved: another copy of the game is running");
}

TEST_F(SaveNoticeOnTheMenu, IsEmptyWhileSavingWorks) {
    EXPECT_EQ(noticeOn(root / "data"), "");
}

}  // namespace
}  // namespace lv
