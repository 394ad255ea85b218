// The pause panel: what it refuses, what a choice costs, and where a chosen unit goes when the run stops.
#include <gtest/gtest.h>

#include "screens/ScreenWorld.h"

namespace lv {
namespace {

using test::ScreenWorld;

int& stock(Choice c) {
    ItemStocks& i = classWide.items;
    switch (c) {
        case Choice::Aimer:
            return i.amountOfAimers;
        case Choice::Double:
            return i.amountOfDoubles;
        case Choice::Shield:
            return i.amountOfShields;
        case Choice::Magnet:
            return i.amountOfMagnets;
        case Choice::Gravity:
            return i.amountOfGravitys;
        case Choice::Safety:
            break;
    }
    return i.amountOfSafetys;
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
        stock(c.choice) = c.inStock;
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
        EXPECT_EQ(stock(c.choice), c.inStock) << label;
        EXPECT_FALSE(b.ui().chosen[static_cast<std::size_t>(c.choice)]) << label;
    }
}

TEST(PausePanel, TheSameChoiceTwiceWhileOpenTakesOneUnitAndAppliesOnClosing) {
    ScreenWorld b;
    classWide.items.amountOfShields = 2;
    b.ui().Pause();
    EXPECT_EQ(shownColour(b, Choice::Shield), GameUI::tinted(b.ui().buttonArt[2], GameUI::white));
    b.ui().Choose(Choice::Shield);
    b.ui().Choose(Choice::Shield);
    EXPECT_EQ(classWide.items.amountOfShields, 1);
    EXPECT_EQ(b.timesPlayed(sounds::item), 1);
    EXPECT_EQ(b.timesPlayed(sounds::invalid), 1);
    EXPECT_EQ(shownColour(b, Choice::Shield), greyed(b, Choice::Shield));
    EXPECT_EQ(b.ui().stockTexts[2]->text, "X 1");
    EXPECT_FALSE(classWide.ball.shield) << "nothing takes effect while the panel is open";
    b.ui().Pause();
    EXPECT_TRUE(classWide.ball.shield);
    EXPECT_EQ(classWide.items.amountOfShields, 1);
    b.w.seconds(0.5f);
    EXPECT_FALSE(b.parts.gameCanvas->findChild("Pause Panel")->activeSelf()) << "the panel puts itself away";
}

// A unit chosen and not yet applied when the run stops is back in the stock that the stop stores; a continue
// takes it again and the next press of the pause button applies it.
TEST(PausePanel, APendingChoiceGoesBackToTheStockAtTheStopAndSurvivesAContinue) {
    for (const bool continued : {false, true}) {
        ScreenWorld b;
        classWide.items.amountOfMagnets = 1;
        b.ui().Pause();
        b.ui().Choose(Choice::Magnet);
        ASSERT_EQ(classWide.items.amountOfMagnets, 0);
        b.die();
        EXPECT_EQ(classWide.items.amountOfMagnets, 1) << continued;
        EXPECT_EQ(b.s().prefs().getInt(keys::amountOfMagnets), 1) << continued;
        EXPECT_FALSE(b.ui().pauseUI->activeSelf());

        b.s().audio().clearPlayLog();
        b.ui().Pause();  // ignored while the run is stopped
        EXPECT_EQ(b.timesPlayed(sounds::button), 0);
        EXPECT_FALSE(classWide.ball.magnet);
        if (!continued) continue;

        classWide.gameUI.videoContinue.raise();
        b.w.frames(1);
        ASSERT_EQ(b.ui().continueAmount, 1);
        EXPECT_EQ(classWide.items.amountOfMagnets, 0);
        b.ui().Pause();  // closes the panel the death put away
        EXPECT_TRUE(classWide.ball.magnet);
        EXPECT_EQ(classWide.items.amountOfMagnets, 0);
    }
}

}  // namespace
}  // namespace lv
