// The run kept by the ball: its start, the gem bookkeeping and saving of a stop across continues, the high-score
// celebration, the bad-run counter and the aimer at start, ending by a touch, the shield's rescue below the view,
// the freeze of a lost ball, the ball's look from stored indices, and the power-ups' durations.
#include <gtest/gtest.h>

#include <climits>

#include "BallWorld.h"
#include "ads/GoogleAds.h"
#include "colours/ColourScript.h"
#include "platform/PrefStore.h"
#include "run/ItemManager.h"
#include "scene/Sounds.h"
#include "screens/GameUI.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"
#include "shared/Triggers.h"

namespace lv {
namespace {

using test::BallWorld;

TEST(BallRun, StartReadsTheStoreResetsTheRunAndCountsTheGame) {
    BallWorld b;
    PrefStore& store = b.s().prefs();
    store.setInt(keys::currentScore, 120);
    store.setInt(keys::overallScore, 480);
    store.setInt(keys::highScore, 33);
    store.setInt(keys::totalGames, 6);
    // Left over from the previous scene.
    RunState& state = b.w.state();
    BallShared& run = state.ball(KeysForTools::ball());
    run.score = 9;
    run.stop = run.dead = run.started = run.canEnd = true;
    state.hold().take();
    state.safetyNet().lay();
    state.slingshot(KeysForTools::slingshot()).canAim = true;
    PowerUpFlags& flags = state.powerUps(KeysForTools::powerUps());
    flags.magnet = flags.shield = flags.gravity = flags.aimingActive = true;
    b.w.state().requests().changeBall.raise();
    b.w.state().powerUps(KeysForTools::powerUps()).doubleCoins = 2;
    b.w.state().ball(KeysForTools::ball()).slingshotPos = {1.0f, 2.0f, 0.0f};
    b.w.state().slingshot(KeysForTools::slingshot()).started = true;
    b.w.frames(1);

    EXPECT_EQ(b.w.state().wallet().balance(), 120);
    EXPECT_EQ(b.w.state().wallet().allTime(), 480);
    EXPECT_EQ(b.ball().highScore(), 33);
    EXPECT_EQ(b.w.state().ball().score, 0);
    EXPECT_EQ(b.w.state().powerUps().doubleCoins, 1);
    for (bool flag :
         {b.w.state().ball().stop, b.w.state().ball().dead, b.w.state().hold().inSlingshot(), b.w.state().ball().started,
          b.w.state().ball().canEnd, b.w.state().slingshot().canAim, b.w.state().powerUps().magnet, b.w.state().powerUps().shield,
          b.w.state().powerUps().gravity, b.w.state().safetyNet().on(), b.w.state().powerUps().aimingActive,
          b.w.state().requests().changeBall.raised(), b.w.state().slingshot().started})
        EXPECT_FALSE(flag);
    EXPECT_EQ(b.w.state().ball().slingshotPos, (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(b.ball().totalGames(), 7);
    EXPECT_EQ(store.getInt(keys::totalGames), 7);

    // Every scene load counts one more game.
    b.s().requestReload();
    b.w.frames(2);
    EXPECT_EQ(store.getInt(keys::totalGames), 8);
    // A damaged count at the top of the range stays there instead of overflowing.
    store.setInt(keys::totalGames, INT_MAX);
    b.s().requestReload();
    b.w.frames(2);
    EXPECT_EQ(store.getInt(keys::totalGames), INT_MAX);
}

TEST(BallRun, StopAddsOnlyTheGemsSinceTheLastStopAndSavesThem) {
    BallWorld b;
    PrefStore& store = b.s().prefs();
    store.setInt(keys::currentScore, 100);
    store.setInt(keys::overallScore, 200);
    store.setInt(keys::highScore, 12);
    b.w.frames(1);
    // Units spent from the pause panel live in memory until the stop.
    b.w.setStock(PowerUp::Double, 1);
    b.w.setStock(PowerUp::Aim, 2);
    b.w.setStock(PowerUp::Safety, 3);
    b.w.setStock(PowerUp::Gravity, 4);
    b.w.setStock(PowerUp::Magnet, 5);
    b.w.setStock(PowerUp::Shield, 6);

    b.w.state().ball(KeysForTools::ball()).started = true;
    b.w.state().ball(KeysForTools::ball()).score = 10;
    b.ball().StopGame();
    EXPECT_TRUE(b.w.state().ball().stop);
    EXPECT_FALSE(b.w.state().ball().started);
    EXPECT_EQ(b.w.state().wallet().beforeLastStop(), 100);
    EXPECT_EQ(b.w.state().wallet().balance(), 110);
    EXPECT_EQ(b.w.state().wallet().allTime(), 210);
    EXPECT_EQ(store.getInt(keys::currentScore), 110);
    EXPECT_EQ(store.getInt(keys::overallScore), 210);
    EXPECT_EQ(store.getInt(keys::highScore), 12) << "10 does not beat 12";
    const struct {
        const char* key;
        int units;
    } stocks[] = {{"amountOfDoubles", 1},  {"amountOfAimers", 2},  {"amountOfSafetys", 3},
                  {"amountOfGravitys", 4}, {"amountOfMagnets", 5}, {"amountOfShields", 6}};
    for (const auto& s : stocks) EXPECT_EQ(store.getInt(s.key), s.units) << s.key;
    EXPECT_TRUE(b.parts.endPanel->activeSelf());
    EXPECT_TRUE(b.w.state().requests().changeScore.raised());
    EXPECT_TRUE(b.w.state().requests().addUp.raised());
    EXPECT_TRUE(b.w.state().requests().shake.raised());
    EXPECT_EQ(b.timesPlayed(sounds::gameOver), 1);

    // Continued with 50 gems, the run goes on to 15 and stops again: only the 5 new gems are added.
    b.w.state().continueRun();
    b.w.state().wallet().spend(50, GemWallet::Reason::Purchase);
    b.w.state().ball(KeysForTools::ball()).score = 15;
    b.ball().StopGame();
    EXPECT_EQ(b.w.state().wallet().beforeLastStop(), 60);
    EXPECT_EQ(b.w.state().wallet().balance(), 65);
    EXPECT_EQ(b.w.state().wallet().allTime(), 215);
    EXPECT_EQ(store.getInt(keys::currentScore), 65);
    EXPECT_EQ(store.getInt(keys::overallScore), 215);
    EXPECT_EQ(store.getInt(keys::highScore), 15);
}

TEST(BallRun, HighScoreIsCelebratedOnceAndNeverForAStoredTwoOrLess) {
    struct Case {
        int stored;
        int reached;
        int celebrations;
    };
    const Case cases[] = {{2, 3, 0}, {2, 40, 0}, {3, 3, 0}, {3, 4, 1}, {0, 9, 0}};
    for (const Case& c : cases) {
        BallWorld b;
        b.s().prefs().setInt(keys::highScore, c.stored);
        b.w.frames(1);
        b.w.state().ball(KeysForTools::ball()).score = c.reached;
        b.w.frames(2);
        // The run stops and is continued, still above the record: still only one celebration in the scene.
        b.ball().StopGame();
        b.w.state().continueRun();
        b.w.state().ball(KeysForTools::ball()).score = c.reached;
        b.w.frames(2);
        EXPECT_EQ(b.triggers(b.ui().wiring.gameAnimator, "Highscore"), c.celebrations) << c.stored << " " << c.reached;
        EXPECT_EQ(b.timesPlayed(sounds::highScore), c.celebrations);
        EXPECT_EQ(b.ui().wiring.highscoreParticles->activeSelf(), c.celebrations > 0);
    }
}

TEST(BallRun, FourShortRunsInARowGrantTheAimerAtTheNextStart) {
    BallWorld b;
    b.s().prefs().setInt(keys::highScore, 50);  // above 10: only the bad runs grant the aimer
    // The score each run ends with, and whether the run after it starts with the aimer.
    struct Run {
        int endScore;
        bool aimerNext;
    };
    const Run runs[] = {{5, false}, {0, false}, {3, false}, {5, true}, {2, true}, {6, false}, {1, false}};
    b.w.frames(1);
    EXPECT_FALSE(b.w.state().powerUps().aimingActive);
    for (const Run& r : runs) {
        b.w.state().ball(KeysForTools::ball()).score = r.endScore;
        b.ball().StopGame();
        b.ball().EndGame();
        EXPECT_TRUE(b.w.state().requests().PlayVideo.raised());
        b.w.frames(2);  // the reload, then the new ball's start
        EXPECT_EQ(b.ball().startAimerOwed(), r.aimerNext) << "after a run of " << r.endScore;
    }
    EXPECT_EQ(b.w.state().ball().badScore, 1);
}

// The granted aimer waits for the run's first grab: a player who reads the menu for a minute still gets all of its
// forty-five seconds.
TEST(BallRun, AHighScoreUpToTenGrantsTheAimerForFortyFiveSecondsFromTheFirstGrab) {
    for (const float dt : {kPhysicsStep, 1.0f / 144.0f})
        for (int stored : {0, 10, 11}) {
            BallWorld b;
            b.w.dt = dt;
            b.s().prefs().setInt(keys::highScore, stored);
            b.w.frames(1);
            b.w.seconds(60.0f);
            EXPECT_FALSE(b.w.state().powerUps().aimingActive) << "not before the first grab; " << stored;
            b.w.finger.down(b.screenOf(b.body().position()));
            ASSERT_TRUE(b.w.until([&] { return b.sling()->pull().grabbed(); }, 3)) << "the press reaches a physics tick";
            EXPECT_EQ(b.w.state().powerUps().aimingActive, stored <= 10) << stored;
            b.w.seconds(44.9f);
            EXPECT_EQ(b.w.state().powerUps().aimingActive, stored <= 10) << stored;
            b.w.seconds(0.2f);
            EXPECT_FALSE(b.w.state().powerUps().aimingActive) << stored;
        }
}

TEST(BallRun, ATouchEndsTheStoppedRunOnlyAfterOneSecondAndNotOnAWidget) {
    BallWorld b;
    b.w.frames(1);
    const std::uint64_t loads = b.s().loadCount();
    const int games = b.s().prefs().getInt(keys::totalGames);
    b.parts.gameCanvas->setActive(true);  // its pause button is a widget
    const Vec2 pauseButton{540.0f - 48.0f, 48.0f};
    ASSERT_TRUE(b.s().ui().isOverWidget(pauseButton));
    const Vec2 open{270.0f, 880.0f};  // below the end-of-run panel, which takes touches
    ASSERT_FALSE(b.s().ui().isOverWidget(open));

    b.parkBall({0.0f, 0.0f});  // touches must not pull the ball meanwhile
    b.ball().StopGame();
    b.w.finger.down(open);
    b.w.seconds(0.9f);
    EXPECT_FALSE(b.w.state().ball().canEnd);
    EXPECT_EQ(b.s().loadCount(), loads) << "a touch in the first second after the stop does nothing";
    b.w.finger.up();
    b.w.seconds(0.3f);
    ASSERT_TRUE(b.w.state().ball().canEnd);

    b.w.finger.down(pauseButton);
    b.w.frames(10);
    EXPECT_EQ(b.s().loadCount(), loads) << "a touch on a widget never ends the run";
    b.w.finger.up();
    b.w.frames(1);

    b.w.finger.down(open);
    b.w.frames(2);
    EXPECT_EQ(b.s().loadCount(), loads + 1);
    EXPECT_TRUE(b.w.state().requests().PlayVideo.raised());
    EXPECT_EQ(b.s().prefs().getInt(keys::totalGames), games + 1);
}

TEST(BallRun, ASecondStopSoonAfterAContinueWaitsItsOwnSecond) {
    BallWorld b;
    b.w.frames(1);
    b.ball().StopGame();
    b.w.seconds(0.3f);
    b.w.state().continueRun();
    b.w.seconds(0.3f);
    b.ball().StopGame();
    b.w.seconds(0.6f);  // 1.2 s after the first stop, 0.6 s after the second
    EXPECT_FALSE(b.w.state().ball().canEnd);
    b.w.seconds(0.5f);
    EXPECT_TRUE(b.w.state().ball().canEnd);
}

TEST(BallRun, BelowTheViewAShieldThrowsTheBallBackUpOnce) {
    BallWorld b;
    b.w.frames(1);
    b.ball().SetShield();
    ASSERT_TRUE(b.powerUps().wiring.shieldInfo->activeSelf());
    // The bottom line is one unit below the view's bottom edge at -5.
    b.freeBall({0.7f, -6.05f}, {1.5f, -3.0f});
    b.w.frames(1);
    EXPECT_FALSE(b.w.state().powerUps().shield);
    EXPECT_FALSE(b.w.state().ball().dead);
    EXPECT_FALSE(b.w.state().ball().stop);
    EXPECT_FALSE(b.powerUps().wiring.shieldInfo->activeSelf());
    EXPECT_TRUE(b.w.state().requests().shake.raised());
    EXPECT_EQ(b.timesPlayed(sounds::shieldPop), 1);
    EXPECT_NEAR(b.body().position().y, -5.5f, 1e-4f);
    EXPECT_NEAR(b.body().velocity().x, 3.0f, 0.02f);
    EXPECT_NEAR(b.body().velocity().y, 15.0f, 1e-4f);

    // The used shield's timer does not fire later: a new shield is not cut short by the old one.
    b.parkBall({0.0f, 0.0f});
    b.w.seconds(10.0f);
    b.ball().SetShield();
    b.w.seconds(15.0f);
    EXPECT_TRUE(b.w.state().powerUps().shield);

    // Without a shield the same fall stops the run.
    b.w.state().powerUps(KeysForTools::powerUps()).shield = false;
    b.freeBall({0.0f, -6.05f}, {0.0f, -3.0f});
    b.w.frames(1);
    EXPECT_TRUE(b.w.state().ball().stop);
    EXPECT_TRUE(b.w.state().ball().dead);
    EXPECT_FALSE(b.ballObject().get<CircleShape>()->enabled());
}

TEST(BallRun, AStoppedBallFallingFreelyIsFrozenAWholeViewBelowTheCamera) {
    BallWorld b;
    b.w.frames(1);
    // Lost at rest just below the line, with its shape off: gravity alone carries it down.
    b.freeBall({0.0f, -6.05f}, {0.0f, 0.0f});
    b.w.frames(1);
    ASSERT_TRUE(b.w.state().ball().stop);
    ASSERT_FALSE(b.ballObject().get<CircleShape>()->enabled());
    ASSERT_TRUE(b.w.until([&] { return b.body().isKinematic(); }, 300));
    const float y = b.body().position().y;
    EXPECT_LT(y, -10.0f);
    EXPECT_GT(y, -10.5f);
    EXPECT_EQ(b.body().velocity(), (Vec2{0.0f, 0.0f}));
    b.w.frames(30);
    EXPECT_FLOAT_EQ(b.body().position().y, y);
}

TEST(BallRun, TheMenuWhooshesAwayAtTheFirstTouchOnceTheRunHasStarted) {
    BallWorld b;
    b.w.frames(1);
    b.w.finger.down({270.0f, 700.0f});  // clear of the menu's buttons
    b.w.frames(3);
    EXPECT_FALSE(b.ball().hideMenu()) << "not before the run has started";
    EXPECT_EQ(b.timesPlayed(sounds::woosh), 0);
    b.w.state().ball(KeysForTools::ball()).started = true;
    b.w.frames(2);
    EXPECT_TRUE(b.ball().hidMenu());
    EXPECT_TRUE(b.parts.gameCanvas->activeSelf());
    EXPECT_EQ(b.triggers(b.ui().wiring.menuAnimator, "Hide"), 1);
    b.w.frames(5);
    EXPECT_EQ(b.timesPlayed(sounds::woosh), 1) << "once, as the menu slides away";
    b.w.seconds(1.0f);
    EXPECT_FALSE(b.parts.menu->activeSelf()) << "the menu goes off once its hide animation ends";
}

TEST(BallRun, TheShopSlingshotHidesOnceTheBallRisesWithAnAllTimeTotalAbove24) {
    for (int total : {24, 25}) {
        BallWorld b([](Scene& s, SceneParts& parts) {
            GameObject& shop = s.create("Shop Slingshot");
            shop.add<Animator>().clips[std::string(triggers::HideShop)] = AnimClip{};
            parts.ball->get<BallScript>()->wiring.shopSlingshot = shop.get<Animator>();
        });
        b.s().prefs().setInt(keys::overallScore, total);
        b.w.frames(1);
        b.parkBall({0.0f, 1.4f});
        b.w.frames(2);
        EXPECT_EQ(b.triggers(b.ball().wiring.shopSlingshot.target(), "HideShop"), 0) << total;
        b.parkBall({0.0f, 1.6f});
        b.w.frames(2);
        b.parkBall({0.0f, 4.0f});
        b.w.frames(2);
        EXPECT_EQ(b.triggers(b.ball().wiring.shopSlingshot.target(), "HideShop"), total > 24 ? 1 : 0) << total;
        EXPECT_EQ(b.ball().hidShop(), total > 24);
    }
}

// The stored look comes from a file. In-range indices show exactly what is stored; an index that names no entry of
// its list shows the first entry, as the shop does.
TEST(BallRun, TheBallShowsItsStoredLookWhateverTheStoredIndices) {
    struct Case {
        int ball, colour, pattern;
        Colour32 ballColour, patternColour;
        int shownPattern;
    };
    using C = ColourScript;
    const Case cases[] = {
        {0, 0, 0, C::Red, C::White, 0},
        {3, 5, 2, C::Blue, C::Cyan, 2},
        {8, 8, 5, C::White, C::Orange, 5},
        {12, -1, 6, C::Red, C::White, 0},
        {-9, 9, -1, C::Red, C::White, 0},
        {9, 2, 1, C::Red, C::Pink, 1},
        {INT_MIN, INT_MAX, INT_MAX, C::Red, C::White, 0},
    };
    for (const Case& c : cases) {
        BallWorld b;
        PrefStore& store = b.s().prefs();
        store.setInt(keys::currentBall, c.ball);
        store.setInt(keys::currentColour, c.colour);
        store.setInt(keys::currentPattern, c.pattern);
        b.w.frames(1);
        BallScript& ball = b.ball();
        EXPECT_EQ(ball.wiring.ballImage->colour, Colour(c.ballColour)) << c.ball;
        EXPECT_EQ(ball.wiring.BallLight->colour, Colour(c.ballColour));
        EXPECT_EQ(ball.wiring.Tr->startColour, Colour(c.ballColour));
        for (std::size_t i = 0; i < ball.wiring.allPatterns.size(); ++i)
            EXPECT_EQ(ball.wiring.allPatterns[i]->activeSelf(), static_cast<int>(i) == c.shownPattern) << c.pattern;
        ASSERT_NE(ball.patternImage(), nullptr);
        EXPECT_EQ(ball.patternImage(), ball.wiring.allPatterns[c.shownPattern]->get<SpriteRenderer>());
        EXPECT_EQ(ball.patternImage()->colour, Colour(c.patternColour)) << c.colour;
        EXPECT_EQ(ball.patternLight()->colour, Colour(c.patternColour));
    }
}

TEST(BallRun, ALookChangeIsAppliedOnTheNextFrame) {
    BallWorld b;
    b.w.frames(1);
    b.s().prefs().setInt(keys::currentBall, 4);
    b.s().prefs().setInt(keys::currentPattern, 3);
    b.w.state().requests().changeBall.raise();
    b.w.frames(1);
    EXPECT_FALSE(b.w.state().requests().changeBall.raised());
    EXPECT_EQ(b.ball().wiring.ballImage->colour, Colour(ColourScript::Cyan));
    EXPECT_TRUE(b.ball().wiring.allPatterns[3]->activeSelf());
    EXPECT_FALSE(b.ball().wiring.allPatterns[0]->activeSelf());
}

TEST(BallRun, PowerUpsStartedAgainRestartTheirFullDuration) {
    BallWorld b;
    b.s().prefs().setInt(keys::highScore, 50);
    b.w.frames(1);
    BallScript& ball = b.ball();

    // Double gems twice, 8 s apart: 23 s in all, one "Fade" 18 s after the first.
    ball.SetDouble();
    b.w.seconds(8.0f);
    ball.SetDouble();
    b.w.seconds(9.9f);
    EXPECT_EQ(b.triggers(b.ui().wiring.doubleAnimation, "Fade"), 0);
    b.w.seconds(0.2f);
    EXPECT_EQ(b.triggers(b.ui().wiring.doubleAnimation, "Fade"), 1);
    b.w.seconds(4.8f);
    EXPECT_EQ(b.w.state().powerUps().doubleCoins, 2);
    EXPECT_TRUE(b.ui().wiring.doubleInfo->activeSelf());
    b.w.seconds(0.2f);
    EXPECT_EQ(b.w.state().powerUps().doubleCoins, 1);
    EXPECT_FALSE(b.ui().wiring.doubleInfo->activeSelf());
    EXPECT_EQ(b.triggers(b.ui().wiring.doubleAnimation, "Fade"), 1);

    // The aimer for 45 s, then a pick-up's 20 s after 5 s: it ends 20 s after the pick-up.
    ball.SetAim(45.0f);
    b.w.seconds(5.0f);
    ball.SetAim(20.0f);
    b.w.seconds(19.9f);
    EXPECT_TRUE(b.w.state().powerUps().aimingActive);
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.w.state().powerUps().aimingActive);

    // Magnet and gravity end by themselves after 15 s; the magnet's sound stops with it.
    ball.SetMagnet();
    ball.SetGravity();
    EXPECT_TRUE(b.powerUps().wiring.electricitySound->isPlaying());
    EXPECT_TRUE(b.powerUps().wiring.magnetInfo->activeSelf());
    b.w.seconds(14.9f);
    EXPECT_TRUE(b.w.state().powerUps().magnet);
    EXPECT_TRUE(b.w.state().powerUps().gravity);
    EXPECT_TRUE(b.powerUps().wiring.electricitySound->isPlaying());
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.w.state().powerUps().magnet);
    EXPECT_FALSE(b.w.state().powerUps().gravity);
    EXPECT_FALSE(b.powerUps().wiring.electricitySound->isPlaying());
    EXPECT_FALSE(b.powerUps().wiring.magnetInfo->activeSelf());

    // An unused shield ends after 20 s.
    ball.SetShield();
    b.w.seconds(19.9f);
    EXPECT_TRUE(b.w.state().powerUps().shield);
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.w.state().powerUps().shield);
    EXPECT_FALSE(b.powerUps().wiring.shieldInfo->activeSelf());
}

}  // namespace
}  // namespace lv
