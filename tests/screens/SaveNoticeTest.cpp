// The menu tells the player when progress is not being saved, and why, and says nothing while saving works.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFiles.h"
#include "app/GameSession.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"

namespace lv {
namespace {

namespace fs = std::filesystem;

class SaveNoticeOnTheMenu : public ::testing::Test {
protected:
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

    test::TempDir temp{"lumivax-notice"};
    const fs::path root = temp.path();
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
