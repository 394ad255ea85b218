// The pause panel: what it refuses, what a choice costs, and where a chosen unit goes when the run stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "screens/ScreenWorld.h"

namespace lv {
namespace {

using test::ScreenWorld;

// A power-up's button on the panel.
std::size_t place(PowerUp c) {
    return static_cast<std::size_t>(powerUp(c).place);
}

Colour shownColour(ScreenWorld& b, PowerUp c) {
    return b.ui().wiring.buttonImages[place(c)]->colour;
}
Colour greyed(ScreenWorld& b, PowerUp c) {
    return GameUI::tinted(b.ui().wiring.buttonArt[place(c)], GameUI::grey);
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
        GameObject* button = b.ui().wiring.buttonImages[place(c.choice)]->object().parent();
        const Vec2 at = b.s().ui().canvasToScreen(button->get<Button>()->canvasRect().centre());
        b.s().audio().clearPlayLog();
        b.w.finger.down(at);
        b.w.frames(1);
        b.w.finger.up();
        b.w.frames(1);
        EXPECT_EQ(b.timesPlayed(sounds::invalid), 1) << label;
        EXPECT_EQ(b.timesPlayed(sounds::item), 0) << label;
        EXPECT_EQ(b.w.state().items().count(c.choice), c.inStock) << label;
        EXPECT_FALSE(b.ui().chosen(c.choice)) << label;
    }
}

TEST(PausePanel, TheSameChoiceTwiceWhileOpenTakesOneUnitAndAppliesOnClosing) {
    ScreenWorld b;
    b.w.setStock(PowerUp::Shield, 2);
    b.ui().Pause();
    EXPECT_EQ(shownColour(b, PowerUp::Shield), GameUI::tinted(b.ui().wiring.buttonArt[2], GameUI::white));
    b.ui().Choose(PowerUp::Shield);
    b.ui().Choose(PowerUp::Shield);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Shield), 1);
    EXPECT_EQ(b.timesPlayed(sounds::item), 1);
    EXPECT_EQ(b.timesPlayed(sounds::invalid), 1);
    EXPECT_EQ(shownColour(b, PowerUp::Shield), greyed(b, PowerUp::Shield));
    EXPECT_EQ(b.ui().wiring.stockTexts[2]->text, "X 1");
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
        EXPECT_EQ(b.s().prefs().getInt("amountOfMagnets"), 1) << continued;
        EXPECT_FALSE(b.ui().wiring.pauseUI->activeSelf());

        b.s().audio().clearPlayLog();
        b.ui().Pause();  // ignored while the run is stopped
        EXPECT_EQ(b.timesPlayed(sounds::button), 0);
        EXPECT_FALSE(b.w.state().powerUps().magnet);
        if (!continued) continue;

        b.w.state().requests().videoContinue.raise();
        b.w.frames(1);
        ASSERT_EQ(b.ui().continues(), 1);
        EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 0);
        b.ui().Pause();  // closes the panel the death put away
        EXPECT_TRUE(b.w.state().powerUps().magnet);
        EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 0);
    }
}

// While the panel is open the run stands still: the ball in flight, the power-up clocks and game time; the panel's
// own clips and its swipe run on real time. Closing it lets the run go on from where it stood.
TEST(PausePanel, WhileOpenTheWorldStandsStillAndThePanelPlaysOnRealTime) {
    for (const float dt : {1.0f / 25.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f}) {
        ScreenWorld b;
        b.w.dt = dt;
        b.powerUps().start(PowerUp::Aim, PowerUpSource::Pickup, 40.0f);
        b.freeBall({0.0f, 2.0f}, {1.0f, 4.0f});
        b.w.frames(2);
        b.ui().Pause();
        const Vec2 at = b.body().position();
        const float aimerLeft = b.powerUps().secondsLeft(PowerUp::Aim);
        const double gameTime = b.s().time().time;
        b.w.seconds(13.0f);
        EXPECT_EQ(b.body().position(), at) << dt;
        EXPECT_EQ(b.powerUps().secondsLeft(PowerUp::Aim), aimerLeft) << dt;
        EXPECT_EQ(b.s().time().time, gameTime) << dt;
        EXPECT_EQ(b.timesPlayed(sounds::swipe), 1) << "the panel's swipe plays on real time, at " << dt;
        EXPECT_FLOAT_EQ(b.ui().wiring.pauseAnimation->visualAlpha, 1.0f) << "the panel came in, at " << dt;

        b.ui().Pause();
        b.w.seconds(1.0f);
        EXPECT_GT(b.body().position().x, at.x + 0.5f) << dt;
        EXPECT_NEAR(b.powerUps().secondsLeft(PowerUp::Aim), aimerLeft - 1.0f, 0.11f) << dt;
        EXPECT_FALSE(b.ui().wiring.pauseUI->activeSelf()) << "the panel put itself away, at " << dt;
    }
}

// The flight record of a ball falling out of the view, paused on its way: nothing happens between "pause" and
// "resume" (no death, no sample), and the fall ends the run once the panel is closed.
TEST(PausePanel, TheFlightRecordShowsNothingHappenWhilePaused) {
    test::TempDir dir("lv-pause-record");
    const std::filesystem::path file = dir.path() / "events.jsonl";
    ScreenWorld b;
    std::string error;
    ASSERT_TRUE(b.w.services.recorder.start(file, error)) << error;
    b.freeBall({0.0f, -3.5f}, {0.0f, -3.0f});  // a little more than half a second from the bottom edge
    b.w.frames(3);
    // The pause button pressed as a finger would: the frame of the press moves nothing already.
    b.parts.menu->setActive(false);
    b.w.finger.down(b.s().ui().canvasToScreen(b.ui().wiring.pauseButton->canvasRect().centre()));
    b.w.frames(1);
    b.w.finger.up();
    const Vec2 before = b.body().position();
    b.w.frames(1);
    ASSERT_TRUE(b.ui().paused());
    EXPECT_EQ(b.body().position(), before);
    b.w.seconds(6.0f);
    EXPECT_FALSE(b.w.state().ball().dead);
    b.ui().Pause();
    b.w.seconds(2.0f);
    EXPECT_TRUE(b.w.state().ball().dead);
    b.w.services.recorder.flush();

    std::vector<std::string> names;
    std::istringstream lines(test::readFile(file));
    for (std::string line; std::getline(lines, line);) names.push_back(nlohmann::json::parse(line)["event"]);
    const auto pause = std::find(names.begin(), names.end(), "pause");
    ASSERT_NE(pause, names.end());
    ASSERT_LT(pause + 1, names.end());
    EXPECT_EQ(pause[1], "resume") << "nothing is recorded while paused";
    EXPECT_NE(std::find(pause, names.end(), "death"), names.end());
}

// Each of the six choices, pressed on the panel as a finger would: one unit leaves the stock, nothing starts while
// the panel is open, the power-up runs once it is closed, and a timed one ends on its time (the aimer chosen here
// lasts 30 s, the net waits 15 s and fades for 5).
TEST(PausePanel, EachOfTheSixChoicesRunsOnceThePanelClosesAndEndsOnTime) {
    struct Case {
        PowerUp choice;
        float seconds;
    };
    const Case cases[] = {{PowerUp::Aim, 30.0f},    {PowerUp::Double, 15.0f},  {PowerUp::Shield, 20.0f},
                          {PowerUp::Magnet, 15.0f}, {PowerUp::Gravity, 15.0f}, {PowerUp::Safety, 20.0f}};
    for (const Case& c : cases) {
        const std::string label = recordName(c.choice);
        ScreenWorld b;
        auto runs = [&b, &c] {
            const PowerUpFlags& on = b.w.state().powerUps();
            switch (c.choice) {
                case PowerUp::Aim:
                    return on.aimingActive;
                case PowerUp::Double:
                    return on.doubleCoins == 2;
                case PowerUp::Shield:
                    return on.shield;
                case PowerUp::Magnet:
                    return on.magnet;
                case PowerUp::Gravity:
                    return on.gravity;
                case PowerUp::Safety:
                    break;
            }
            return b.w.state().safetyNet().on();
        };
        b.w.setStock(c.choice, 2);
        b.parts.menu->setActive(false);
        auto press = [&b](Vec2 at) {
            b.w.finger.down(at);
            b.w.frames(1);
            b.w.finger.up();
            b.w.frames(1);
        };
        press(b.s().ui().canvasToScreen(b.ui().wiring.pauseButton->canvasRect().centre()));
        ASSERT_TRUE(b.ui().paused()) << label;
        b.w.seconds(0.5f);  // the panel comes in
        const GameObject* button = b.ui().wiring.buttonImages[place(c.choice)]->object().parent();
        press(b.s().ui().canvasToScreen(button->get<Button>()->canvasRect().centre()));
        EXPECT_EQ(b.w.state().items().count(c.choice), 1) << label;
        EXPECT_FALSE(runs()) << "nothing starts while the panel is open: " << label;
        const GameObject* resume = b.ui().wiring.pauseUI->findChild("Resume Button");
        ASSERT_NE(resume, nullptr);
        press(b.s().ui().canvasToScreen(resume->get<Button>()->canvasRect().centre()));
        ASSERT_FALSE(b.ui().paused()) << label;
        EXPECT_TRUE(runs()) << label;
        b.w.seconds(c.seconds - 0.2f);
        EXPECT_TRUE(runs()) << label << " still runs just before its time";
        b.w.seconds(0.4f);
        EXPECT_FALSE(runs()) << label << " has ended on its time";
        EXPECT_EQ(b.w.state().items().count(c.choice), 1) << label;
    }
}

}  // namespace
}  // namespace lv
