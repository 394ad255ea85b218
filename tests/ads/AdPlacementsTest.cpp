// The ad placements against a scripted network: when the banner and the interstitial are requested and shown,
// the watch-video buttons' refusals, the rewards and where they go, and handlers that go with their placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsWorld.h"
#include "ads/RewardsAd.h"
#include "ads/RewardsAd2.h"
#include "colours/ColourScript.h"
#include "screens/GameUI.h"

namespace lv {
namespace {

using test::AdsWorld;
using Calls = std::vector<std::string>;

// An absent call gives calls.size(), so a position below the size means the call was made.
// Comparing two positions proves their order only when the left one is known to be present, which
// is why the destroy is asserted first.
std::size_t indexOf(const Calls& calls, const std::string& call) {
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == call) return i;
    return calls.size();
}

// Interstitials and banners draw their ids from one counter in the scripted network. The first
// start uses 1 and 2, the game without a request uses none, and the tenth game's pair gets 3 and
// 4.
TEST(GoogleAds, RequestsAtTheFirstStartAndBeforeEveryFifthGameReplacingTheBanner) {
    // The store holds 7 games at the first start of the process; each scene start counts one more.
    AdsWorld f(7);
    Calls first = f.ads.take();
    EXPECT_EQ(first, (Calls{"initialise lv-app~0000000001", "createInterstitial lv-unit/interstitial 1", "loadInterstitial 1",
                            "createBanner lv-unit/banner 2", "loadBanner 2"}))
        << "the first start requests although the eighth game ends with no interstitial";

    f.reload();  // 8 stored: the ninth game
    // take() empties the log as it returns it, so this list holds only what the reload caused.
    EXPECT_EQ(f.ads.take(), Calls{}) << "no request, and the network is started once per process";
    EXPECT_TRUE(f.w.state().ads().bannerView) << "the banner stays up";

    f.reload();  // 9 stored: the tenth game ends with the interstitial
    const Calls again = f.ads.take();
    EXPECT_EQ(f.ads.count("initialise"), 0);
    const std::size_t destroyed = indexOf(again, "destroyBanner 2");
    ASSERT_LT(destroyed, again.size()) << "the old banner goes";
    EXPECT_LT(destroyed, indexOf(again, "createBanner lv-unit/banner 4")) << "before the new one is made";
    EXPECT_LT(indexOf(again, "createInterstitial lv-unit/interstitial 3"), again.size());
    EXPECT_LT(indexOf(again, "loadBanner 4"), again.size());
    EXPECT_EQ(f.w.state().ads().bannerView, BannerId{4});
}

TEST(GoogleAds, ShowsTheLoadedInterstitialOnTheTapThatEndsTheFifthGame) {
    // The scene start counts one more game than the store held: 9 makes the tenth and 4 the fifth,
    // both multiples of five, while 8 makes the ninth. The third row has the right game but an
    // interstitial that never filled.
    struct Case {
        int storedGames;
        bool loaded;
        bool shows;
    } cases[] = {{9, true, true}, {8, true, false}, {9, false, false}, {4, true, true}};
    for (const Case& c : cases) {
        AdsWorld f(c.storedGames);
        // Filling only marks the id as loaded. It raises no event, so the game can learn of it
        // only by asking interstitialLoaded().
        if (c.loaded) f.ads.fillInterstitial(f.w.state().ads().interstitial);
        f.die();
        ASSERT_TRUE(f.w.until([&] { return f.w.state().ball().canEnd; }, 120));
        f.ads.take();
        // Read just before the tap, so that a difference of exactly one ties the reload to this
        // touch and not to the death before it.
        const std::uint64_t loads = f.s().loadCount();
        f.w.finger.down({270.0f, 900.0f});  // below the end-of-run card
        f.w.frames(2);
        f.w.finger.up();
        f.w.frames(1);
        ASSERT_EQ(f.s().loadCount(), loads + 1) << c.storedGames << ": the tap ends the run";
        EXPECT_EQ(f.ads.count("showInterstitial"), c.shows ? 1 : 0) << c.storedGames << " loaded " << c.loaded;
        EXPECT_FALSE(f.w.state().requests().PlayVideo.raised()) << "the new scene lowers the request";
    }
}

// The tenth game shows interstitial 1, and banner 2 is already made. The reload starts the
// eleventh game, which requests nothing, so 3 is still the next free id when the close asks for a
// replacement.
TEST(GoogleAds, AnInterstitialClosedAfterTheReloadLoadsAFreshOneWithoutItsPlacement) {
    AdsWorld f(9);
    const InterstitialId shown = f.w.state().ads().interstitial;
    f.ads.fillInterstitial(shown);
    f.die();
    // Set by hand so that EndGame() can be called directly, without the wait and the tap that the
    // test above goes through.
    f.w.state().ball(KeysForTools::ball()).canEnd = true;
    f.s().find<BallScript>()->EndGame();
    f.w.frames(3);  // the interstitial shows in the frame of the end; the scene reloads after it
    ASSERT_EQ(f.ads.count("showInterstitial"), 1);
    f.ads.take();
    f.ads.closeInterstitial(shown);  // closed by the player in the next game: the placement that showed it is gone
    const Calls afterClose = f.ads.take();
    EXPECT_EQ(afterClose, (Calls{"destroyInterstitial 1", "createInterstitial lv-unit/interstitial 3", "loadInterstitial 3"}));
    // The reloaded scene has neither the gems panel nor the end panel open, so no rewarded
    // placement is listening and the count is the interstitial's alone.
    EXPECT_EQ(f.ads.subscriptionCount(), 1u) << "one closed handler, the fresh one's";
    f.ads.closeInterstitial(shown);
    EXPECT_EQ(f.ads.take(), Calls{}) << "the closed one's handler is withdrawn";
}

TEST(RewardedPlacements, AWatchButtonBeforeAnyVideoHasLoadedOnlyPlaysTheRefusal) {
    AdsWorld f;
    f.openGemsPanel();
    f.die();
    f.s().audio().clearPlayLog();
    f.ads.take();
    const int balance = f.stored(keys::currentScore);
    f.pressGemsButton();
    f.pressContinueButton();
    EXPECT_EQ(f.timesPlayed(sounds::invalid), 2);
    EXPECT_EQ(f.s().audio().playLog().size(), 2u) << "and no other sound";
    EXPECT_EQ(f.ads.take(), Calls{}) << "nothing is shown or loaded";
    // A continue takes effect in a later frame, not in the press itself, so a few frames must pass
    // before its absence means anything.
    f.w.frames(5);
    EXPECT_EQ(f.ui().continues(), 0);
    EXPECT_EQ(f.stored(keys::currentScore), balance);
}

// After a load that found no video the continue offer says so and looks out of reach, the placement loads again
// after 2 s, then 4 s, and the offer is ready as soon as a video has loaded; at any frame rate.
TEST(RewardedPlacements, AfterALoadFindsNoVideoTheButtonSaysSoTriesAgainLaterAndIsReadyOnceOneLoads) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(std::to_string(1.0f / dt) + " frames/s");
        AdsWorld f;
        // Set after the world has run its first frame at the physics step but before the death, so
        // the continue placement lives wholly at the tested rate.
        f.w.dt = dt;
        f.die();
        ASSERT_EQ(f.ads.count("loadRewardedVideo lv-unit/continue-video"), 1) << "the placement loads at its start";
        // A reference into the live placement, so each later read sees the current caption and
        // colour. It holds only while this scene does; nothing in the loop body reloads it.
        const WatchButtonLook& look = f.s().find<RewardsAd2>()->wiring.watchButton;
        ASSERT_NE(look.caption, nullptr);
        ASSERT_NE(look.face, nullptr);
        const Colour ready = Colour(ColourScript::Pink).withAlpha(0.92f);  // the continue video's own face
        EXPECT_NE(look.face->colour, ready) << "no video has loaded yet";
        EXPECT_EQ(look.caption->text, "WATCH VIDEO");
        f.ads.take();

        f.ads.videoFails("No fill");
        f.w.frames(1);
        EXPECT_EQ(look.caption->text, "No video right now");
        EXPECT_NE(look.face->colour, ready);
        f.s().audio().clearPlayLog();
        f.pressContinueButton();
        EXPECT_EQ(f.timesPlayed(sounds::invalid), 1) << "a press is refused";

        // Each wait is bracketed by 0.15 s on both sides: nothing at about 1.85 s and one load by
        // 2.15 s, then 3.85 s and 4.15 s. The margin is wider than a frame at 30 frames/s, about
        // 0.033 s. The failure raised at the end of a pass starts the next, longer wait.
        for (const float wait : {2.0f, 4.0f}) {
            f.w.seconds(wait - 0.15f);
            EXPECT_EQ(f.ads.count("loadRewardedVideo"), 0) << "not before " << wait << " s";
            f.w.seconds(0.3f);
            EXPECT_EQ(f.ads.count("loadRewardedVideo"), 1) << "again after " << wait << " s";
            f.ads.take();
            f.ads.videoFails("No fill");
            f.w.frames(1);
        }
        // Raised one frame after the last failure, so it is the loaded event that restores the
        // button, not the passing of another wait.
        f.ads.videoLoads();
        f.w.frames(1);
        EXPECT_EQ(look.caption->text, "WATCH VIDEO");
        EXPECT_EQ(look.face->colour, ready);
        f.pressContinueButton();
        EXPECT_EQ(f.ads.count("showRewardedVideo"), 1);
    }
}

TEST(RewardedPlacements, TheGemsRewardIsStoredAtOnce) {
    AdsWorld f;
    f.w.store->setInt(keys::currentScore, 30);
    f.w.store->setInt(keys::overallScore, 200);
    f.reload();  // the balance is read when the scene is made
    f.openGemsPanel();
    EXPECT_EQ(f.ads.count("loadRewardedVideo lv-unit/gems-video"), 1) << "the placement loads at its start";
    f.ads.videoLoads();
    f.pressGemsButton();
    ASSERT_EQ(f.ads.count("showRewardedVideo"), 1);
    f.s().audio().clearPlayLog();
    // Every commit is kept, not just the last, so a reward split into two saves would give two
    // entries and fail the comparison.
    std::vector<PrefStore::Values> saves;
    f.w.store->onSave = [&](const PrefStore::Values& values) { saves.push_back(values); };
    // Raises the reward and then the close, with no frame run before the checks. The network
    // reports an amount of 1, yet the grant is 50: 30 becomes 80 and 200 becomes 250.
    f.ads.videoEnds(true);  // between frames, as the service queue hands it over
    // The balance and the all-time total in one commit.
    EXPECT_EQ(saves, (std::vector<PrefStore::Values>{{{"currentScore", 80}, {"overallScore", 250}}}));
    // The hook captures a local vector that is destroyed before the world is, so it must be
    // removed before a later save could write into it.
    f.w.store->onSave = nullptr;
    EXPECT_EQ(f.stored(keys::currentScore), 80);
    EXPECT_EQ(f.stored(keys::overallScore), 250);
    EXPECT_EQ(f.w.state().wallet().balance(), 80);
    EXPECT_EQ(f.w.state().wallet().allTime(), 250);
    EXPECT_EQ(f.timesPlayed(sounds::gem), 1);
    const auto& log = f.s().log().lines();
    EXPECT_NE(std::find(log.begin(), log.end(), "HandleRewardBasedVideoRewarded event received for 1 Reward"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "HandleRewardBasedVideoClosed event received"), log.end());
}

TEST(RewardedPlacements, AVideoClosedBeforeItsEndGrantsNothingAndLoadsANewOne) {
    struct Case {
        const char* name;
        bool gems;
    } cases[] = {{"gems", true}, {"continue", false}};
    for (const Case& c : cases) {
        AdsWorld f;
        f.w.store->setInt(keys::currentScore, 30);
        f.reload();
        if (c.gems)
            f.openGemsPanel();
        else
            f.die();
        f.ads.videoLoads();
        c.gems ? f.pressGemsButton() : f.pressContinueButton();
        // Drops the load made at the placement's start and the show, leaving only what the close
        // causes.
        f.ads.take();
        f.ads.videoEnds(false);
        EXPECT_EQ(f.ads.take(), Calls{std::string("loadRewardedVideo lv-unit/") + (c.gems ? "gems" : "continue") + "-video"})
            << c.name;
        f.w.frames(2);
        EXPECT_EQ(f.stored(keys::currentScore), 30) << c.name;
        EXPECT_EQ(f.ui().continues(), 0) << c.name;
        // Only the continue case went through die(), which stops the ball; the gems case never
        // stopped its run.
        EXPECT_EQ(f.w.state().ball().stop, !c.gems) << c.name << ": a stopped run stays stopped";
    }
}

TEST(RewardedPlacements, AVideoRewardsOnlyThePlacementThatShowedIt) {
    struct Case {
        const char* shown;
        bool gems;
        int balance;
        int continues;
    } cases[] = {{"gems video", true, 80, 0}, {"continue video", false, 30, 1}};
    // Each row checks both effects, so a reward that reached the wrong placement shows up too: the
    // gems video must give 50 gems and no continue, the continue video one continue and no gems.
    for (const Case& c : cases) {
        AdsWorld f;
        f.w.store->setInt(keys::currentScore, 30);
        f.reload();
        f.openGemsPanel();  // both placements listen to the one service now
        f.die();
        f.ads.videoLoads();
        c.gems ? f.pressGemsButton() : f.pressContinueButton();
        f.ads.videoEnds(true);
        EXPECT_EQ(f.stored(keys::currentScore), c.balance) << c.shown;
        f.w.frames(2);
        EXPECT_EQ(f.ui().continues(), c.continues) << c.shown;
        EXPECT_EQ(f.w.state().ball().stop, c.continues == 0) << c.shown;
        // The log is not taken in this test, so the count covers the whole world: two loads as the
        // panels open, then two more because both placements hear the close, whichever of them
        // showed the video.
        EXPECT_EQ(f.ads.count("loadRewardedVideo"), 4) << c.shown << ": each placement loads at its start and after the close";
    }
}

// Each pass starts both rewarded placements and then reloads the scene. Handlers left behind by
// the ten old scenes would each answer the one reward, giving up to 550 gems instead of 50.
TEST(RewardedPlacements, AfterTenReloadsOneRewardAddsFifty) {
    AdsWorld f;
    for (int i = 0; i < 10; ++i) {
        f.openGemsPanel();
        f.die();
        f.reload();
    }
    f.openGemsPanel();
    EXPECT_EQ(f.ads.subscriptionCount(), 2u) << "this scene's gems placement and the interstitial's handler";
    // Read just before the video, so the check measures this reward alone.
    const int balance = f.stored(keys::currentScore);
    f.ads.videoLoads();
    f.pressGemsButton();
    f.ads.videoEnds(true);
    EXPECT_EQ(f.stored(keys::currentScore), balance + 50);
    EXPECT_EQ(f.w.state().wallet().balance(), balance + 50);
}

}  // namespace
}  // namespace lv
