// The pause panel: what it refuses, what a choice costs, and where a chosen unit goes when the run stops.
#include <gtest/gtest.h>

#include "screens/ScreenWorld.h"

namespace lv {
namespace {

using test::ScreenWorld;

Stock stock(Choice c) {
    switch (c) {
        case Choice::Aimer:
            return Stock::Aimer;
        case Choice::Double:
            return Stock::Double;
        case Choice::Shield:
            return Stock::Shield;
        case Choice::Magnet:
            return Stock::Magnet;
        case Choice::Gravity:
            return Stock::Gravity;
        case Choice::Safety:
            break;
    }
    return Stock::Safety;
}

Colour shownColour(ScreenWorld& b, Choice c) {
    return b.ui().buttonImages[static_cast<std::size_t>(c)]->colour;
}
Colour greyed(ScreenWorld& b, Choice c) {
    return GameUI::tinted(b.ui().buttonArt[static_cast<std::size_t>(c)], GameUI::grey);
}

TEST(PausePanel, ARefusedChoiceIsGreyAndItsPressOnlySoundsTheRefusal) {
    struct Case {
        Choice choice;
        int inStock;
        PowerUp running;  // started before the panel opens, when `runs`
        bool runs;
    };
    const Case cases[] = {
        {Choice::Aimer, 0, PowerUp::Aim, false},      {Choice::Double, 0, PowerUp::Aim, false},
        {Choice::Shield, 0, PowerUp::Aim, false},     {Choice::Magnet, 0, PowerUp::Aim, false},
        {Choice::Gravity, 0, PowerUp::Aim, false},    {Choice::Safety, 0, PowerUp::Aim, false},
        {Choice::Aimer, 3, PowerUp::Aim, true},       {Choice::Double, 3, PowerUp::Double, true},
        {Choice::Shield, 3, PowerUp::Shield, true},   {Choice::Magnet, 3, PowerUp::Magnet, true},
        {Choice::Gravity, 3, PowerUp::Gravity, true},
    };
    for (const Case& c : cases) {
        ScreenWorld b;
        b.w.setStock(stock(c.choice), c.inStock);
        if (c.runs) b.powerUps().start(c.running, PowerUpSource::Pickup);
        b.ui().Pause();
        b.w.frames(1);
        const int label = static_cast<int>(c.choice);
        EXPECT_EQ(shownColour(b, c.choice), greyed(b, c.choice)) << label;
        // Pressed as a finger would: down and up over the button.
        GameObject* button = b.ui().buttonImages[static_cast<std::size_t>(c.choice)]->object().parent();
        const Vec2 at = b.s().ui().canvasToScreen(button->get<Button>()->canvasRect().centre());
        b.s().audio().clearPlayLog();
        b.w.finger.down(at);
        b.w.frames(1);
        b.w.finger.up();
        b.w.frames(1);
        EXPECT_EQ(b.timesPlayed(sounds::invalid), 1) << label;
        EXPECT_EQ(b.timesPlayed(sounds::item), 0) << label;
        EXPECT_EQ(b.w.state().items().count(stock(c.choice)), c.inStock) << label;
        EXPECT_FALSE(b.ui().chosen[static_cast<std::size_t>(c.choice)]) << label;
    }
}

TEST(PausePanel, TheSameChoiceTwiceWhileOpenTakesOneUnitAndAppliesOnClosing) {
    ScreenWorld b;
    b.w.setStock(Stock::Shield, 2);
    b.ui().Pause();
    EXPECT_EQ(shownColour(b, Choice::Shield), GameUI::tinted(b.ui().buttonArt[2], GameUI::white));
    b.ui().Choose(Choice::Shield);
    b.ui().Choose(Choice::Shield);
    EXPECT_EQ(b.w.state().items().count(Stock::Shield), 1);
    EXPECT_EQ(b.timesPlayed(sounds::item), 1);
    EXPECT_EQ(b.timesPlayed(sounds::invalid), 1);
    EXPECT_EQ(shownColour(b, Choice::Shield), greyed(b, Choice::Shield));
    EXPECT_EQ(b.ui().stockTexts[2]->text, "X 1");
    EXPECT_FALSE(b.w.state().powerUps().shield) << "nothing takes effect while the panel is open";
    b.ui().Pause();
    EXPECT_TRUE(b.w.state().powerUps().shield);
    EXPECT_EQ(b.w.state().items().count(Stock::Shield), 1);
    b.w.seconds(0.5f);
    EXPECT_FALSE(b.parts.gameCanvas->findChild("Pause Panel")->activeSelf()) << "the panel puts itself away";
}

// A unit chosen and not yet applied when the run stops is back in the stock that the stop stores; a continue
// takes it again and the next press of the pause button applies it.
TEST(PausePanel, APendingChoiceGoesBackToTheStockAtTheStopAndSurvivesAContinue) {
    for (const bool continued : {false, true}) {
        ScreenWorld b;
        b.w.setStock(Stock::Magnet, 1);
        b.ui().Pause();
        b.ui().Choose(Choice::Magnet);
        ASSERT_EQ(b.w.state().items().count(Stock::Magnet), 0);
        b.die();
        EXPECT_EQ(b.w.state().items().count(Stock::Magnet), 1) << continued;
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
        EXPECT_EQ(b.w.state().items().count(Stock::Magnet), 0);
        b.ui().Pause();  // closes the panel the death put away
        EXPECT_TRUE(b.w.state().powerUps().magnet);
        EXPECT_EQ(b.w.state().items().count(Stock::Magnet), 0);
    }
}

}  // namespace
}  // namespace lv
