// The settings screen: the menu's gear opens it, each tile changes one choice, stores it at once and shows it,
// and the choice holds across a reload and in the rest of the game.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/Mixer.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "screens/MenuWorld.h"
#include "screens/SettingsScript.h"
#include "shared/Haptics.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {
namespace {

using test::MenuWorld;

// Reads the text straight off the label named after the tile, so a check compares what the player
// sees, not what the store holds; sound, for example, is read from "Setting sound Value".
std::string shown(MenuWorld& m, std::string_view setting) {
    return m.object("Setting " + std::string(setting) + " Value").get<Label>()->text;
}

// How many of the tile's marks are filled, and which.
int filledMark(MenuWorld& m, std::string_view setting) {
    // The -1 stays when no mark is filled, so a tile without a filled mark can't pass for one that
    // shows its first step.
    int filled = -1, count = 0, index = 0;
    for (GameObject* child : m.object("Setting " + std::string(setting)).children()) {
        // The tile has other children than its marks; skipping them before the index moves on
        // keeps the result a position among the marks, counted from 0 in child order.
        if (child->name() != "Setting " + std::string(setting) + " Mark") continue;
        if (child->get<Image>()->picture == SpriteShape::Circle) {
            filled = index;
            ++count;
        }
        ++index;
    }
    // Two filled marks are as wrong as none: both give -1, which no case expects, so the
    // comparison fails.
    return count == 1 ? filled : -1;
}

TEST(SettingsScreen, TheGearOpensItShowingEveryChoiceAsAFreshInstallHasIt) {
    MenuWorld m;
    EXPECT_EQ(m.s().findByName("Settings"), nullptr) << "hidden until asked for";
    m.press("Settings Button");
    ASSERT_NE(m.s().findByName("Settings"), nullptr);
    struct Case {
        const char* setting;
        const char* value;
        int mark;
    };
    // On/off tiles fill mark 0 for OFF and 1 for ON. A volume at 100% fills mark 4, its last,
    // while game speed and pull sensitivity start on mark 0 at 100%.
    const Case cases[] = {{"sound", "ON", 1},          {"haptics", "ON", 1},     {"effectsVolume", "100%", 4},
                          {"loopsVolume", "100%", 4},  {"gameSpeed", "100%", 0}, {"pullSensitivity", "100%", 0},
                          {"reducedMotion", "OFF", 0}, {"largerText", "OFF", 0}, {"colourBlindHazards", "OFF", 0},
                          {"returnReminder", "OFF", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(shown(m, c.setting), c.value);
        EXPECT_EQ(filledMark(m, c.setting), c.mark);
    }
    // Checked apart from the table because its text also names the language in use, and no mark is
    // expected of it.
    EXPECT_EQ(m.object("Setting language Value").get<Label>()->text, "SYSTEM: English") << "a fresh install follows the system";

    m.press("Settings Back");
    EXPECT_EQ(m.s().findByName("Settings"), nullptr);
}

TEST(SettingsScreen, EachPressStoresTheNextStepAtOnceAndShowsIt) {
    struct Case {
        const char* setting;
        const char* key;
        int presses;
        int stored;
        const char* value;
        int mark;
    };
    // Off and silent are stored as -1, not 0. The steps wrap round: effects volume starts at 100,
    // stores 75 after one press, -1 after four and 100 again after five; game speed goes 100, 85,
    // 70, 100. The sound tile's key is "muted", where 1 means ON and -1 means OFF.
    const Case cases[] = {
        {"sound", "muted", 1, -1, "OFF", 0},
        {"sound", "muted", 2, 1, "ON", 1},
        {"haptics", "haptics", 1, -1, "OFF", 0},
        {"effectsVolume", "effectsVolume", 1, 75, "75%", 3},
        {"effectsVolume", "effectsVolume", 4, -1, "SILENT", 0},
        {"effectsVolume", "effectsVolume", 5, 100, "100%", 4},
        {"loopsVolume", "loopsVolume", 2, 50, "50%", 2},
        {"gameSpeed", "gameSpeed", 1, 85, "85%", 1},
        {"gameSpeed", "gameSpeed", 2, 70, "70%", 2},
        {"gameSpeed", "gameSpeed", 3, 100, "100%", 0},
        {"pullSensitivity", "pullSensitivity", 3, 200, "200%", 3},
        {"reducedMotion", "reducedMotion", 1, 1, "ON", 1},
        {"largerText", "largerText", 1, 1, "ON", 1},
        {"colourBlindHazards", "colourBlindHazards", 1, 1, "ON", 1},
        {"returnReminder", "returnReminder", 1, 1, "ON", 1},
        {"returnReminder", "returnReminder", 2, -1, "OFF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " x" + std::to_string(c.presses));
        // A new world for each case, so the presses count from the fresh-install choice and not
        // from where the last case stopped.
        MenuWorld m;
        m.press("Settings Button");
        for (int i = 0; i < c.presses; ++i) m.press("Setting " + std::string(c.setting));
        // Read with the settings screen still open, so a choice stored only on leaving would fail
        // here.
        EXPECT_EQ(m.store().getInt(c.key), c.stored);
        EXPECT_EQ(shown(m, c.setting), c.value);
        EXPECT_EQ(filledMark(m, c.setting), c.mark);
        EXPECT_FALSE(m.parts.ball->get<StartingSlingshot>()->pull().grabbed()) << "a press on the screen never grabs the ball";
    }
}

TEST(SettingsScreen, TheFocusRingWalksEveryTileTheLanguageAndTheBackAndNothingBehindThePanel) {
    MenuWorld m;
    m.press("Settings Button");
    std::vector<std::string> walked;
    for (const Button* b : m.s().ui().focusOrder()) walked.push_back(b->object().name());
    std::vector<std::string> expected;
    // Built from the same table of rows the game uses, so a tile added there is expected in the
    // walk without a change here. Comparing whole lists also catches an extra button, a missing
    // one or a wrong order.
    for (const SettingRow& row : kSettingRows) expected.push_back("Setting " + std::string(row.name));
    expected.push_back("Setting language");  // the row under the tiles
    expected.push_back("Settings Back");
    EXPECT_EQ(walked, expected) << "in reading order, two tiles a row";
    EXPECT_NE(m.object("Settings Back").get<Button>()->answers & Button::kBack, 0) << "Escape and B go back";
}

TEST(SettingsScreen, TheHapticsTileAndReducedMotionEachStopTheBuzzes) {
    struct Case {
        const char* press;
        bool allowed;
    };
    // The case with no press is the baseline: without it, buzzes that were never allowed would
    // pass the other two. One press turns haptics off, but turns reduced motion on.
    for (const Case c : {Case{nullptr, true}, Case{"Setting haptics", false}, Case{"Setting reducedMotion", false}}) {
        SCOPED_TRACE(c.press ? c.press : "nothing pressed");
        MenuWorld m;
        m.press("Settings Button");
        if (c.press) m.press(c.press);
        EXPECT_EQ(buzzesAllowed(m.s()), c.allowed);
    }
}

TEST(SettingsScreen, TheSoundTileAndTheMenusSwitchAreOneChoice) {
    MenuWorld m;
    m.press("Settings Button");
    m.press("Setting sound");
    EXPECT_TRUE(m.w.mixer->paused());
    m.press("Settings Back");
    EXPECT_EQ(m.menu().wiring.muteCaption->text, "SOUND OFF");

    // The way back: the menu's switch undoes what the tile did, and the tile must then show it.
    m.press("Sound Button");
    EXPECT_FALSE(m.w.mixer->paused());
    m.press("Settings Button");
    EXPECT_EQ(shown(m, "sound"), "ON");
}

TEST(SettingsScreen, ChoicesHoldAcrossAReloadAndTheGameSpeedRunsTheWorldFromTheNextFrame) {
    MenuWorld m;
    m.press("Settings Button");
    m.press("Setting gameSpeed");
    m.press("Setting largerText");
    EXPECT_FLOAT_EQ(m.s().time().gameSpeed, 0.85f);
    const double before = m.s().time().time;
    m.w.frames(10);
    // Ten frames advance game time by only 8.5 frames' worth at 85%.
    EXPECT_NEAR(m.s().time().time - before, 10 * m.w.dt * 0.85, 1e-4) << "game time runs at the chosen speed";

    m.reload();
    m.press("Settings Button");
    EXPECT_EQ(shown(m, "gameSpeed"), "85%");
    EXPECT_EQ(shown(m, "largerText"), "ON");
}

TEST(SettingsScreen, AStoreThatHeldChoicesOpensTheGameWithThem) {
    MenuWorld m([](PrefStore& s) {
        s.setInt(keys::muted, -1);
        s.setInt(keys::loopsVolume, -1);
        s.setInt(keys::pullSensitivity, 125);
        s.setInt(keys::returnReminder, 1);
    });
    // Checked before the settings screen is opened, so the stored mute has to take effect without
    // a visit there.
    EXPECT_TRUE(m.w.mixer->paused());
    m.press("Settings Button");
    EXPECT_EQ(shown(m, "sound"), "OFF");
    EXPECT_EQ(shown(m, "loopsVolume"), "SILENT");
    EXPECT_EQ(shown(m, "pullSensitivity"), "125%");
    EXPECT_EQ(shown(m, "returnReminder"), "ON");
}

}  // namespace
}  // namespace lv
