// The pause panel: what it refuses, what a choice costs, and where a chosen unit goes when the run stops.
#include <gtest/gtest.h>

#include "screens/ScreenWorld.h"

namespace lv {
namespace {

using test::ScreenWorld;

// A power-up's button on the panel.
std::size_t place(PowerUp c) {
    return static_cast<std::size_t>(powerUp(c).place);
}

Colour shownColour(ScreenWorld& b, PowerUp c) {
    return b.ui().buttonImages[place(c)]->colour;
}
Colour greyed(ScreenWorld& b, PowerUp c) {
    return GameUI::tinted(b.ui().buttonArt[place(c)], GameUI::grey);
}

TEST(PausePanel, ARefusedChoiceIsGreyAndItsPressOnlySoundsTheRefusal) {
    struct Case {
        PowerUp choice;
        int inStock;
        PowerUp running;  // started before the panel opens, when `runs`
        bool runs;
    };
    const Case cases[] = {
        {PowerUp::Aim, 0, PowerUp::Aim, false},        {PowerUp::Double, 0, PowerUp::Aim, false},
        {PowerUp::Shield, 0, PowerUp::Aim, false},     {PowerUp::Magnet, 0, PowerUp::Aim, false},
        {PowerUp::Gravity, 0, PowerUp::Aim, false},    {PowerUp::Safety, 0, PowerUp::Aim, false},
        {PowerUp::Aim, 3, PowerUp::Aim, true},         {PowerUp::Double, 3, PowerUp::Double, true},
        {PowerUp::Shield, 3, PowerUp::Shield, true},   {PowerUp::Magnet, 3, PowerUp::Magnet, true},
        {PowerUp::Gravity, 3, PowerUp::Gravity, true},
    };
    for (const Case& c : cases) {
        ScreenWorld b;
        b.w.setStock(c.choice, c.inStock);
        if (c.runs) b.powerUps().start(c.running, PowerUpSource::Pickup);
        b.ui().Pause();
        b.w.frames(1);
        const int label = static_cast<int>(c.choice);
        EXPECT_EQ(shownColour(b, c.choice), greyed(b, c.choice)) << label;
        // Pressed as a finger would: down and up over the button.
        GameObject* button = b.ui().buttonImages[place(c.choice)]->object().parent();
        const Vec2 at = b.s().ui().canvasToScreen(button->get<Button>()->canvasRect().centre());
        b.s().audio().clearPlayLog();
        b.w.finger.down(at);
        b.w.frames(1);
        b.w.finger.up();
        b.w.frames(1);
        EXPECT_EQ(b.timesPlayed(sounds::invalid), 1) << label;
        EXPECT_EQ(b.timesPlayed(sounds::item), 0) << label;
        EXPECT_EQ(b.w.state().items().count(c.choice), c.inStock) << label;
        EXPECT_FALSE(b.ui().chosen[place(c.choice)]) << label;
    }
}

TEST(PausePanel, TheSameChoiceTwiceWhileOpenTakesOneUnitAndAppliesOnClosing) {
    ScreenWorld b;
    b.w.setStock(PowerUp::Shield, 2);
    b.ui().Pause();
    EXPECT_EQ(shownColour(b, PowerUp::Shield), GameUI::tinted(b.ui().buttonArt[2], GameUI::white));
    b.ui().Choose(PowerUp::Shield);
    b.ui().Choose(PowerUp::Shield);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Shield), 1);
    EXPECT_EQ(b.timesPlayed(sounds::item), 1);
    EXPECT_EQ(b.timesPlayed(sounds::invalid), 1);
    EXPECT_EQ(shownColour(b, PowerUp::Shield), greyed(b, PowerUp::Shield));
    EXPECT_EQ(b.ui().stockTexts[2]->text, "X 1");
    EXPECT_FALSE(b.w.state().powerUps().shield) << "nothing takes effect while the panel is open";
    b.ui().Pause();
    EXPECT_TRUE(b.w.state().powerUps().shield);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Shield), 1);
    b.w.seconds(0.5f);
    EXPECT_FALSE(b.parts.gameCanvas->findChild("Pause Panel")->activeSelf()) << "the panel puts itself away";
}

// A unit chosen and not yet applied when the run stops is back in the stock that the stop stores; a continue
// takes it again and the next press of the pause button applies it.
TEST(PausePanel, APendingChoiceGoesBackToTheStockAtTheStopAndSurvivesAContinue) {
    for (const bool continued : {false, true}) {
        ScreenWorld b;
        b.w.setStock(PowerUp::Magnet, 1);
        b.ui().Pause();
        b.ui().Choose(PowerUp::Magnet);
        ASSERT_EQ(b.w.state().items().count(PowerUp::Magnet), 0);
        b.die();
        EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 1) << continued;
        EXPECT_EQ(b.s().prefs().getInt(keys::amountOfMagnets), 1) << continued;
        EXPECT_FALSE(b.ui().pauseUI->activeSelf());

        b.s().audio().clearPlayLog();
        b.ui().Pause();  // ignored while the run is stopped
        EXPECT_EQ(b.timesPlayed(sounds::button), 0);
        EXPECT_FALSE(b.w.state().powerUps().magnet);
        if (!continued) continue;

        b.w.state().requests().videoContinue.raise();
        b.w.frames(1);
        ASSERT_EQ(b.ui().continueAmount, 1);
        EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 0);
        b.ui().Pause();  // closes the panel the death put away
        EXPECT_TRUE(b.w.state().powerUps().magnet);
        EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 0);
    }
}

}  // namespace
}  // namespace lv
