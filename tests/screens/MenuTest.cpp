// The main menu: the sound switch, the rating prompts, sharing, the links, the panels, the day stamp and the
// return reminder it lets through once a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animator.h"
#include "platform/Mixer.h"
#include "platform/PrefStore.h"
#include "run/BallScript.h"
#include "screens/MenuWorld.h"
#include "screens/NotificationExample.h"
#include "screens/RateAndShare.h"
#include "shared/DailyCourse.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {
namespace {

using test::MenuWorld;

// Reads the label through the menu script's own wiring, so the checks follow the object the script
// writes to rather than whichever object bears a certain name.
std::string soundCaption(MenuWorld& m) {
    return m.menu().wiring.muteCaption->text;
}

TEST(MenuSound, AFreshInstallHasSoundOnAndEachPressFlipsStoresAndPausesEverySound) {
    MenuWorld m;
    EXPECT_TRUE(playerSettings(m.s()).sound());
    EXPECT_FALSE(m.w.mixer->paused());
    EXPECT_EQ(soundCaption(m), "SOUND ON");
    EXPECT_FALSE(m.menu().wiring.muteStrike->activeSelf());
    // The key reads 0 as long as no choice has been stored, which keeps a fresh install apart from
    // a player who switched the sound back on and has 1 stored.
    EXPECT_EQ(m.store().getInt(keys::muted), 0) << "the default is not written";

    m.press("Sound Button");
    // The switch is kept as a sign: -1 is muted and 1 is sound on. Two presses therefore take the
    // key from 0 to -1 to 1, and not back to 0.
    EXPECT_EQ(m.store().getInt(keys::muted), -1);
    EXPECT_TRUE(m.w.mixer->paused());
    EXPECT_EQ(soundCaption(m), "SOUND OFF");
    EXPECT_TRUE(m.menu().wiring.muteStrike->activeSelf());

    m.press("Sound Button");
    EXPECT_EQ(m.store().getInt(keys::muted), 1);
    EXPECT_FALSE(m.w.mixer->paused());
    EXPECT_EQ(soundCaption(m), "SOUND ON");
    // The press is a real finger down and up in a scene that also holds the ball, so a touch that
    // leaked through the button would show up here as a grabbed ball.
    EXPECT_EQ(m.parts.ball->get<StartingSlingshot>()->pull().grabbed(), false) << "a press on the switch never grabs the ball";
}

TEST(MenuSound, TheStoredSwitchHoldsAtTheNextStart) {
    struct Case {
        int stored;
        bool paused;
        const char* caption;
    };
    // Each value is put in the store before the scene loads, so the mixer and the caption must
    // pick it up at the start, without a press. 0 and 1 both mean sound on; only -1 pauses.
    for (const Case c : {Case{0, false, "SOUND ON"}, Case{1, false, "SOUND ON"}, Case{-1, true, "SOUND OFF"}}) {
        MenuWorld m([&](PrefStore& s) { s.setInt(keys::muted, c.stored); });
        EXPECT_EQ(m.w.mixer->paused(), c.paused) << c.stored;
        EXPECT_EQ(soundCaption(m), c.caption) << c.stored;
    }
}

// How often the quick rating panel was brought in at this start.
int promptsShown(MenuWorld& m) {
    // An inactive panel counts as 0 before its animator is asked for anything.
    if (!m.menu().wiring.RateInfoQuick->activeSelf()) return 0;
    int n = 0;
    // Each comparison adds 0 or 1, so a panel opened twice at one start would give 2 and fail the
    // cases that expect a single prompt.
    for (const auto& t : m.menu().wiring.RateInfoQuick->get<Animator>()->triggersReceived()) n += t == triggers::Open;
    return n;
}

TEST(MenuRating, ThePromptComesAfter25AndAfter100GamesOnceEachUnlessRated) {
    struct Case {
        int games;  // at this start, counted by the ball's start
        int rated, ask1, ask2;
        int shown;
        int ask1After, ask2After;
    };
    // The limits are "at least", not "exactly": 60 games with the first flag unset still shows the
    // panel and sets that flag, while 26 games with it set shows nothing. The flags are what stop
    // a prompt from returning at every later start.
    const Case cases[] =
        {
            {1, 0, 0, 0, 0, 0, 0},   {24, 0, 0, 0, 0, 0, 0},  {25, 0, 0, 0, 1, 1, 0},
            {26, 0, 1, 0, 0, 1, 0},  {99, 0, 1, 0, 0, 1, 0},  {100, 0, 1, 0, 1, 1, 1},
            {101, 0, 1, 1, 0, 1, 1}, {150, 0, 0, 0, 1, 1, 1},  // both prompts due at one start: one panel, both flags
            {150, 1, 0, 0, 0, 0, 0},                           // rated: never again
            {60, 0, 0, 0, 1, 1, 0},                            // a missed first prompt still comes
        };
    for (const Case& c : cases) {
        MenuWorld m([&](PrefStore& s) {
            // The ball's start adds one game while the world is being built, so one less is
            // stored: 24 becomes 25 by the time the prompt is decided. The assertion below the
            // setup checks that count first, since every expectation in the table depends on it.
            s.setInt(keys::totalGames, c.games - 1);
            s.setInt(keys::rated, c.rated);
            s.setInt(keys::askRate1, c.ask1);
            s.setInt(keys::askRate2, c.ask2);
        });
        ASSERT_EQ(m.store().getInt(keys::totalGames), c.games);
        EXPECT_EQ(promptsShown(m), c.shown) << c.games;
        EXPECT_EQ(m.store().getInt(keys::askRate1), c.ask1After) << c.games;
        EXPECT_EQ(m.store().getInt(keys::askRate2), c.ask2After) << c.games;
    }
}

TEST(MenuRating, AfterTheRatingButtonNoPromptEverComes) {
    // 24 stored games become 25 at this start, which brings in the first prompt and with it the
    // rating button to press.
    MenuWorld m([](PrefStore& s) { s.setInt(keys::totalGames, 24); });
    ASSERT_EQ(promptsShown(m), 1);
    m.press("Rate Info Quick Rate");
    EXPECT_EQ(m.store().getInt(keys::rated), 1);
    ASSERT_EQ(m.links().opened(), std::vector<std::string>{"market://details?id=com.lumivax.game"});
    m.press("Rate Info Quick Back");
    EXPECT_FALSE(m.menu().wiring.RateInfoQuick->activeSelf());

    // The reload counts one more game and reaches 150, past the second limit with its flag still
    // 0. Only the stored rating can hold the prompt back, and the flag staying 0 shows that a
    // suppressed prompt is not marked as asked.
    m.store().setInt(keys::totalGames, 149);
    m.reload();
    EXPECT_EQ(promptsShown(m), 0);
    EXPECT_EQ(m.store().getInt(keys::askRate2), 0);
}

TEST(MenuShare, TheMessageCarriesTheHighScoreInPlainDigitsAndTheStorePage) {
    // A new world for each score keeps exactly one entry in the recorded shares. 0 checks that a
    // player without a score still gets a whole sentence, and 1234567 would show any digit
    // grouping.
    for (const int highScore : {0, 1234, 1234567}) {
        MenuWorld m([&](PrefStore& s) { s.setInt(keys::highScore, highScore); });
        m.press("Share Button");
        ASSERT_EQ(m.share().shared().size(), 1u) << highScore;
        EXPECT_EQ(m.share().shared()[0].subject, "Lumivax");
        EXPECT_EQ(m.share().shared()[0].text, "Im playing Lumivax! See if you can beat my high score of " +
                                                  std::to_string(highScore) +
                                                  "! \n https://play.google.com/store/apps/details?id=com.lumivax.game");
    }
    // Called directly with another address, the text must end in the address it was given and not
    // in a fixed one.
    EXPECT_EQ(RateAndShare::shareText(1234, "https://x.example/lumivax"),
              "Im playing Lumivax! See if you can beat my high score of 1234! \n https://x.example/lumivax");
}

// The notice says what is on the clipboard, not only that something is.
TEST(MenuShare, TheServicesNoticeShowsOnTheMenuWhileItIsFresh) {
    MenuWorld m;
    const RateAndShare& share = *m.parts.menu->get<RateAndShare>();
    EXPECT_EQ(share.wiring.noticeText->text, "");
    EXPECT_FALSE(share.wiring.noticePlate->enabled());
    m.press("Share Button");
    EXPECT_EQ(share.wiring.noticeText->text, "High score and link copied");
    EXPECT_TRUE(share.wiring.noticePlate->enabled());
    // The notice ages on the share service's own clock, which the test moves by hand, and not on
    // frame time. One frame is then enough for the menu to notice that it has expired.
    m.shareSeconds = ShareService::kNoticeSeconds + 0.1;
    m.w.frames(1);
    EXPECT_EQ(share.wiring.noticeText->text, "");
    EXPECT_FALSE(share.wiring.noticePlate->enabled());
}

TEST(MenuLinks, EachButtonOpensItsOwnAddressFromTheSettings) {
    Settings settings;
    settings.store.gamePackage = "org.example.lumi";
    settings.store.hopvalePackage = "org.example.hop";
    settings.store.tapquellPackage = "org.example.tap";
    settings.store.socialPage = "https://social.example/maker";
    // The settings go in through the constructor because the phone services are built from them
    // there. The four addresses all differ, so a button wired to the wrong one changes the list
    // compared below.
    MenuWorld m({}, settings);
    m.press("Hopvale Button");
    m.press("Tapquell Button");
    m.press("Follow Button");
    m.press("Rate Button");
    m.w.frames(1);
    m.press("Rate Info Rate");
    // Five presses leave four addresses: the menu's rate button only opens its panel, and the
    // store page is opened by the button on that panel.
    EXPECT_EQ(m.links().opened(),
              (std::vector<std::string>{"market://details?id=org.example.hop", "market://details?id=org.example.tap",
                                        "https://social.example/maker", "market://details?id=org.example.lumi"}));
    EXPECT_TRUE(m.links().refused().empty());
}

// The rating panel's stars are a picture: they take no touches, and they are not an even row of equal stars
// that a player would read as a rating to tap.
TEST(MenuPanels, TheRatingPanelsStarsAreAPictureNotARatingToTap) {
    MenuWorld m;
    std::vector<const Image*> stars;
    for (const GameObject* o : m.s().allObjects())
        if (o->name() == "Rate Info Star")
            if (const Image* star = o->get<Image>()) stars.push_back(star);
    ASSERT_EQ(stars.size(), 5u);
    // `lowest` collects the largest y and `highest` the smallest, so their difference is the
    // vertical spread of the star centres. Each starting value lies far outside the canvas, so the
    // first star replaces it.
    float smallest = 1e9f, largest = 0.0f, lowest = -1e9f, highest = 1e9f;
    for (const Image* star : stars) {
        EXPECT_FALSE(star->raycastTarget);
        const Rect r = star->canvasRect();
        smallest = std::min(smallest, r.size().x);
        largest = std::max(largest, r.size().x);
        lowest = std::max(lowest, r.centre().y);
        highest = std::min(highest, r.centre().y);
    }
    EXPECT_GT(largest, smallest * 1.5f) << "grown towards the middle";
    EXPECT_GT(lowest - highest, 15.0f) << "raised in an arc";
}

TEST(MenuPanels, EachPanelOpensWithItsSwipeTakesEveryTouchAndClosesWithItsWayBack) {
    struct Case {
        const char* button;
        const char* back;
        // A pointer to member lets the table name a panel before any world exists;
        // `wiring.*c.panel` then picks that field in the new world of each round.
        GameObject* MenuScript::Wiring::*panel;
    };
    const Case cases[] = {
        {"Rate Button", "Rate Info Back", &MenuScript::Wiring::RateInfo},
        {"Credits Button", "Credits Back", &MenuScript::Wiring::Credits},
        {"Gems Button", "Gems Panel Back", &MenuScript::Wiring::GemCanvas},
    };
    for (const Case& c : cases) {
        MenuWorld m;
        GameObject& panel = *(m.menu().wiring.*c.panel);
        // Cleared just before the press, so the counts below hold only the sounds this opening
        // makes.
        m.s().audio().clearPlayLog();
        m.press(c.button);
        EXPECT_TRUE(panel.activeSelf()) << c.button;
        EXPECT_EQ(m.timesPlayed(sounds::button), 1) << c.button;
        m.w.seconds(0.4f);
        EXPECT_EQ(m.timesPlayed(sounds::swipe), 1) << c.button;
        // Anywhere on the screen, a touch belongs to the panel, not to the ball.
        for (const Vec2 at : {Vec2{10.0f, 10.0f}, Vec2{270.0f, 880.0f}, Vec2{530.0f, 950.0f}})
            EXPECT_TRUE(m.s().ui().isOverWidget(m.s().ui().canvasToScreen(at))) << c.button;
        m.tap({270.0f, 880.0f});
        EXPECT_FALSE(m.parts.ball->get<StartingSlingshot>()->pull().grabbed()) << c.button;
        m.press(c.back);
        EXPECT_FALSE(panel.activeSelf()) << c.button;
    }
}

TEST(MenuPanels, TheGemsPanelShowsTheBalanceAndRefusesTheVideoUntilTheAdsBindIt) {
    // The gem balance is stored under the `currentScore` key, so this gives the wallet 12345 gems
    // at the start.
    MenuWorld m([](PrefStore& s) { s.setInt(keys::currentScore, 12345); });
    m.press("Gems Button");
    m.w.frames(1);
    EXPECT_EQ(m.object("Gems Balance").get<Label>()->text, formatGrouped(12345));
    ASSERT_NE(m.parts.watchGemsVideoButton, nullptr);
    EXPECT_EQ(m.parts.watchGemsVideoButton->object().parent(), m.parts.gemsPanel);
    m.s().audio().clearPlayLog();
    m.press("Watch Gems Video");
    EXPECT_EQ(m.timesPlayed(sounds::invalid), 1);

    // A reward is counted up on the open panel, not shown all at once.
    m.w.state().wallet().earn(50, GemWallet::Reason::AdReward);
    m.w.seconds(1.0f);
    // This is a reference to the label's live text, so it has to be compared before more frames
    // run. After one second it must lie strictly between 12345 and 12395.
    const std::string& shown = m.object("Gems Balance").get<Label>()->text;
    EXPECT_NE(shown, formatGrouped(12345));
    EXPECT_NE(shown, formatGrouped(12395));
    m.w.seconds(2.0f);
    EXPECT_EQ(m.object("Gems Balance").get<Label>()->text, formatGrouped(12395));
}

TEST(MenuLeaving, ARunThatStopsTakesTheMenuAwayAndAMenuOnItsWayOutTakesNoTouches) {
    MenuWorld m;
    // The point is taken while the menu stands in place, so the same spot on the screen is asked
    // about before and after the run stops.
    const Vec2 soundButton = m.s().ui().canvasToScreen(m.object("Sound Button").get<Button>()->canvasRect().centre());
    ASSERT_TRUE(m.s().ui().isOverWidget(soundButton));
    m.parts.ball->get<BallScript>()->StopGame();
    m.w.frames(2);
    EXPECT_FALSE(m.s().ui().isOverWidget(soundButton)) << "already on its way out";
    m.w.seconds(0.5f);
    EXPECT_FALSE(m.parts.menu->activeSelf());
}

TEST(MenuDays, TheDayNumberCountsWholeUtcDaysFrom2001) {
    struct Case {
        std::int64_t utc;
        int day;
    };
    // The edges of a day: 86399 seconds after day zero is still day 0, and 86400 is day 1. A clock
    // set before day zero gives 0, not a negative day.
    for (const Case c :
         {Case{0, 0}, Case{daily::dayZeroUtc, 0}, Case{daily::dayZeroUtc + 86399, 0}, Case{daily::dayZeroUtc + 86400, 1},
          Case{MenuWorld::newYear2024, 8400}, Case{MenuWorld::newYear2024 - 1, 8399}})
        EXPECT_EQ(daily::dayOf(c.utc), c.day) << c.utc;
}

bool isDefaultPair(const Reminder& r) {
    // Title and message must match at the same index; a title from one pair with the message of
    // another does not count.
    for (std::size_t i = 0; i < NotificationExample::defaultTitles.size(); ++i)
        if (r.title == NotificationExample::defaultTitles[i] && r.message == NotificationExample::defaultMessages[i]) return true;
    return false;
}

TEST(MenuDays, TheReminderIsScheduledOncePerNewDayThreeDaysAhead) {
    // A fresh install started a second before midnight.
    MenuWorld m({}, {}, MenuWorld::newYear2024 - 1);
    const int cancelsBefore = 0;
    EXPECT_EQ(m.store().getInt(keys::days), 8399);
    EXPECT_EQ(m.store().getInt(keys::notifications), 1);
    ASSERT_EQ(m.reminders().pending().size(), 1u);
    EXPECT_EQ(m.reminders().cancels(), cancelsBefore + 1) << "what was scheduled before is withdrawn first";
    // The delay runs from the moment of the start, not from midnight. The test's clock stands
    // still between its own changes, so the time can be compared exactly.
    EXPECT_EQ(m.reminders().pending()[0].dueAt, m.utcNow + 3 * 86400);
    EXPECT_TRUE(isDefaultPair(m.reminders().pending()[0].reminder));

    // Later the same day: nothing more.
    m.reload();
    // The stored day equals today's, so this start neither withdraws nor schedules.
    EXPECT_EQ(m.reminders().cancels(), cancelsBefore + 1);
    EXPECT_EQ(m.reminders().pending().size(), 1u);

    // Two seconds later it is the next day: the old reminder goes, a new one is three days from now.
    m.utcNow += 2;
    m.reload();
    EXPECT_EQ(m.store().getInt(keys::days), 8400);
    EXPECT_EQ(m.reminders().cancels(), cancelsBefore + 2);
    ASSERT_EQ(m.reminders().pending().size(), 1u);
    EXPECT_EQ(m.reminders().pending()[0].dueAt, m.utcNow + 3 * 86400);
}

// Day after day the reminder draws each of its three text pairs, the last one too, and never another.
TEST(MenuDays, EveryOneOfTheThreeReminderTextsIsDrawn) {
    const std::set<std::pair<std::string, std::string>> pairs{
        {"Bored?", "Come Play!"}, {"Come Back!", "We Miss You"}, {"Time To Play", "You Know You Want To"}};
    MenuWorld m({}, {}, MenuWorld::newYear2024);
    std::set<std::pair<std::string, std::string>> drawn;
    // If the three pairs are drawn evenly, the chance that a given one is missing after 60 draws
    // is (2/3)^60, about 3 in 100 billion.
    for (int day = 0; day < 60; ++day) {
        ASSERT_EQ(m.reminders().pending().size(), 1u);
        // Taken as a copy, because the reload below withdraws this reminder and schedules another
        // in its place.
        const Reminder r = m.reminders().pending()[0].reminder;
        drawn.insert({r.title, r.message});
        m.utcNow += 86400;
        m.reload();
    }
    // Comparing whole sets catches both a pair that never came and a title joined to the wrong
    // message.
    EXPECT_EQ(drawn, pairs);
}

}  // namespace
}  // namespace lv
