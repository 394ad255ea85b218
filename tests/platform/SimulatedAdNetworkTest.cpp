// The simulated ad network on a test clock: answers come after the delay (or never, or late), fill at the fill
// rate, reach handlers only through the service queue, and full-screen ads reward only when watched to the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SimulatedAdNetwork.h"

namespace lv {
namespace {

// A network on a clock the test moves, with fill draws the test chooses.
struct AdFixture {
    // Declared before ads, so the network, which was given this queue, is destroyed first.
    ServiceQueue queue;
    double now = 0.0;
    std::vector<double> draws;  // consumed in order; 0.5 once they run out
    std::unique_ptr<SimulatedAdNetwork> ads;
    // What the handlers were told, in call order. Each entry starts with its recorder's prefix, so
    // one list shows both who heard an event and in which order.
    std::vector<std::string> heard;
    // Held for the fixture's life, because a dropped subscription hears nothing. Being declared
    // last, it goes before the log its handlers write to and before the network.
    AdSubscription video;

    // The clock, the draws and the handlers all capture this, so a fixture has to stay where it
    // was built. The subscription is made even when initialise is false, which lets a test hear
    // the failure of a request made too early.
    explicit AdFixture(Settings::SimulatedAds behaviour = {}, bool initialise = true) {
        ads = std::make_unique<SimulatedAdNetwork>(
            queue, behaviour, [this] { return now; },
            [this] {
                // A request fills when its draw is below the fill rate, so 0.5 fills at rate 1 and
                // does not at rate 0.
                if (draws.empty()) return 0.5;
                const double d = draws.front();
                draws.erase(draws.begin());
                return d;
            });
        if (initialise) ads->initialise("app");
        video = ads->subscribeRewardedVideo(recorder("video:"));
    }

    RewardedVideoHandlers recorder(const std::string& who) {
        RewardedVideoHandlers h;
        h.loaded = [this, who] { heard.push_back(who + "loaded"); };
        h.failedToLoad = [this, who](const std::string& m) { heard.push_back(who + "failed " + m); };
        h.opening = [this, who] { heard.push_back(who + "opening"); };
        h.started = [this, who] { heard.push_back(who + "started"); };
        h.closed = [this, who] { heard.push_back(who + "closed"); };
        h.rewarded = [this, who](const std::string& type, double amount) {
            // The amount is cut to a whole number to keep the expected strings short: 1.0 is
            // logged as "rewarded Reward 1".
            heard.push_back(who + "rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
        };
        return h;
    }
    // Moves the clock, lets the network see it, and runs the main loop's drain.
    void at(double t) {
        // The order matters: poll compares due times with the new clock and queues what is due,
        // and drain then runs it. Draining first would leave those events unheard until the next
        // step.
        now = t;
        ads->poll();
        queue.drain();
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping empties the log, so each check sees only what was heard since the previous
        // take.
        out.swap(heard);
        return out;
    }
};

Settings::SimulatedAds behaviour(AdFault fault, double fillRate = 1.0) {
    Settings::SimulatedAds b;
    b.fault = fault;
    b.fillRate = fillRate;
    b.loadDelaySeconds = 1.5;
    b.videoSeconds = 8.0;
    b.interstitialSeconds = 5.0;
    return b;
}

using Heard = std::vector<std::string>;

TEST(SimulatedAdNetwork, LoadsAnswerByFaultModeAndFillRate) {
    struct Case {
        const char* name;
        Settings::SimulatedAds behaviour;
        // Checked just before the answer is due, to show that the delay is kept and not merely
        // that an answer comes.
        double quietUntil;  // nothing is heard before this
        double answeredBy;
        Heard answer;
        bool loaded;
    } cases[] = {
        {"fills at rate 1", behaviour(AdFault::Normal, 1.0), 1.49, 1.5, {"video:loaded"}, true},
        {"no fill at rate 0", behaviour(AdFault::Normal, 0.0), 1.49, 1.5, {"video:failed No fill"}, false},
        {"every load fails", behaviour(AdFault::Fail, 1.0), 1.49, 1.5, {"video:failed Network error (simulated failure)"}, false},
        {"never answers", behaviour(AdFault::Never, 1.0), 0.0, 10000.0, {}, false},
        {"slow answers late", behaviour(AdFault::Slow, 1.0), 29.99, 30.0, {"video:loaded"}, true},
    };
    for (const Case& c : cases) {
        AdFixture f(c.behaviour);
        f.ads->loadRewardedVideo("gems");
        f.at(c.quietUntil);
        EXPECT_EQ(f.take(), Heard{}) << c.name;
        EXPECT_FALSE(f.ads->rewardedVideoLoaded()) << c.name;
        f.at(c.answeredBy);
        EXPECT_EQ(f.take(), c.answer) << c.name;
        EXPECT_EQ(f.ads->rewardedVideoLoaded(), c.loaded) << c.name;
    }
}

TEST(SimulatedAdNetwork, FillsAtTheFillRate) {
    AdFixture f(behaviour(AdFault::Normal, 0.3));
    // The comparison is strict: against a rate of 0.3, 0.29 and 0.0 fill, while 0.3 itself and
    // 0.95 do not. All four requests are open at once, and their answers come in the order of
    // asking.
    f.draws = {0.29, 0.3, 0.95, 0.0};
    for (int i = 0; i < 4; ++i) f.ads->loadRewardedVideo("gems");
    f.at(2.0);
    EXPECT_EQ(f.take(), (Heard{"video:loaded", "video:failed No fill", "video:failed No fill", "video:loaded"}));
}

TEST(SimulatedAdNetwork, RequestsBeforeInitialisingFail) {
    AdFixture f(behaviour(AdFault::Normal), /*initialise=*/false);
    f.ads->loadRewardedVideo("gems");
    f.at(2.0);
    EXPECT_EQ(f.take(), Heard{"video:failed Ad network not initialised"});
}

TEST(SimulatedAdNetwork, EventsReachTheGameOnlyThroughTheQueue) {
    AdFixture f(behaviour(AdFault::Normal));
    f.ads->loadRewardedVideo("gems");
    // The clock is set and polled by hand because at() would also drain, and the state between the
    // two steps is what is tested here.
    f.now = 2.0;
    f.ads->poll();  // what a worker thread does: it finds the answer but must not touch the game
    EXPECT_EQ(f.take(), Heard{});
    // The loaded flag waits for the drain just as the handlers do, so the game never sees an ad as
    // loaded before its event has run.
    EXPECT_FALSE(f.ads->rewardedVideoLoaded());
    EXPECT_EQ(f.queue.pending(), 1u);
    f.queue.drain();
    EXPECT_EQ(f.take(), Heard{"video:loaded"});
    EXPECT_TRUE(f.ads->rewardedVideoLoaded());

    f.ads->showRewardedVideo();
    // Showing queues its events too: no handler is called from inside showRewardedVideo.
    EXPECT_EQ(f.take(), Heard{});
    f.queue.drain();
    EXPECT_EQ(f.take(), (Heard{"video:opening", "video:started"}));
}

TEST(SimulatedAdNetwork, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        AdFault fault;
        double closePressAt;  // < 0: no press
        // The video starts at 2.0 and lasts 8 seconds, so it ends at 10.0. With CloseEarly it
        // stops after 40 percent of that: 2.0 + 3.2 = 5.2.
        double endAt;
        Heard end;
    } cases[] = {
        {"watched to the end", AdFault::Normal, -1.0, 2.0 + 8.0, {"video:rewarded Reward 1", "video:closed"}},
        {"closed early by the player", AdFault::Normal, 5.0, 5.0, {"video:closed"}},
        {"closed at the end by the player", AdFault::Normal, 10.0, 10.0, {"video:rewarded Reward 1", "video:closed"}},
        {"closes early by itself", AdFault::CloseEarly, -1.0, 2.0 + 8.0 * 0.4, {"video:closed"}},
    };
    for (const Case& c : cases) {
        AdFixture f(behaviour(c.fault));
        f.ads->loadRewardedVideo("gems");
        f.at(2.0);
        f.ads->showRewardedVideo();
        // Read before any drain: showing uses up the loaded video at once.
        EXPECT_FALSE(f.ads->rewardedVideoLoaded()) << c.name << ": a video is watched once";
        // The clock stands still; this only drains the opening and started events, so that the
        // take below clears them away and the later checks see just the ending.
        f.at(2.0);
        f.take();
        EXPECT_EQ(f.ads->screen().showing, AdScreen::FullScreen::RewardedVideo);
        f.at(c.endAt - 0.01);
        EXPECT_EQ(f.take(), Heard{}) << c.name;
        if (c.closePressAt >= 0) {
            // The clock moves without a poll, so the press is the first thing the network learns
            // of this moment. At 10.0 the video has also run its full length, and the press must
            // still give the reward, ahead of the close.
            f.now = c.closePressAt;
            EXPECT_TRUE(f.ads->press(SimulatedAdNetwork::kCloseButton.centre()));
        }
        f.at(c.endAt);
        EXPECT_EQ(f.take(), c.end) << c.name;
        EXPECT_EQ(f.ads->screen().showing, AdScreen::FullScreen::None) << c.name;
        // Polling long afterwards would expose an ending by timer following an ending by press.
        f.at(c.endAt + 100.0);
        EXPECT_EQ(f.take(), Heard{}) << c.name << ": one ending only";
    }
}

TEST(SimulatedAdNetwork, AFullScreenAdTakesEveryPressButOnlyTheCloseButtonCloses) {
    AdFixture f(behaviour(AdFault::Normal));
    // The return value tells whether an ad took the press; false leaves it to the game.
    EXPECT_FALSE(f.ads->press({0.5f, 0.5f}));  // nothing shows: the game's press
    f.ads->loadRewardedVideo("gems");
    f.at(2.0);
    f.ads->showRewardedVideo();
    f.at(3.0);
    f.take();
    EXPECT_TRUE(f.ads->press({0.5f, 0.5f}));
    f.at(3.5);
    EXPECT_EQ(f.take(), Heard{});
    EXPECT_TRUE(f.ads->fullScreenShowing());
    const AdScreen screen = f.ads->screen();
    // Shown at 2.0 for 8 seconds, the ad has 10.0 - 3.5 = 6.5 seconds left. The caption rounds
    // this up to 7.
    EXPECT_NEAR(screen.secondsLeft, 6.5, 1e-9);
    EXPECT_EQ(screen.caption, "Rewarded video: reward in 7 s");
}

TEST(SimulatedAdNetwork, InterstitialsLoadShowOnceAndCloseToTheirOwnHandlers) {
    AdFixture f(behaviour(AdFault::Normal));
    const InterstitialId first = f.ads->createInterstitial("inter");
    // Both share one unit name, yet each create gives an ad of its own with separate loaded state
    // and close handlers.
    const InterstitialId second = f.ads->createInterstitial("inter");
    int firstClosed = 0, secondClosed = 0;
    AdSubscription a = f.ads->onInterstitialClosed(first, [&] { ++firstClosed; });
    AdSubscription b = f.ads->onInterstitialClosed(second, [&] { ++secondClosed; });
    f.ads->loadInterstitial(first);
    f.at(1.0);
    EXPECT_FALSE(f.ads->interstitialLoaded(first));
    f.at(1.5);
    EXPECT_TRUE(f.ads->interstitialLoaded(first));
    EXPECT_FALSE(f.ads->interstitialLoaded(second));
    f.ads->showInterstitial(first);
    EXPECT_FALSE(f.ads->interstitialLoaded(first));
    EXPECT_EQ(f.ads->screen().showing, AdScreen::FullScreen::Interstitial);
    // Shown at 1.5 with a 5 second countdown, it closes at 6.5; at 6.4 the handler must still be
    // silent.
    f.at(1.5 + 4.9);
    EXPECT_EQ(firstClosed, 0);
    f.at(1.5 + 5.0);  // it closes itself at the end of its countdown
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    f.ads->showInterstitial(first);  // used up: nothing shows
    EXPECT_FALSE(f.ads->fullScreenShowing());

    // close_early: closed before its countdown ends.
    AdFixture early(behaviour(AdFault::CloseEarly));
    const InterstitialId id = early.ads->createInterstitial("inter");
    int closed = 0;
    AdSubscription c = early.ads->onInterstitialClosed(id, [&] { ++closed; });
    early.ads->loadInterstitial(id);
    early.at(1.5);
    early.ads->showInterstitial(id);
    // Forty percent of the 5 second countdown is 2 seconds, so the close comes at 3.5.
    early.at(1.5 + 5.0 * 0.4);
    EXPECT_EQ(closed, 1);
}

TEST(SimulatedAdNetwork, ADroppedSubscriptionHearsNothingEvenOfEventsAlreadyQueued) {
    AdFixture f(behaviour(AdFault::Normal));
    {
        AdSubscription placement = f.ads->subscribeRewardedVideo(f.recorder("gone:"));
        // Two, because the fixture's own video subscription counts as well.
        EXPECT_EQ(f.ads->subscriptionCount(), 2u);
        f.ads->loadRewardedVideo("gems");
        f.now = 2.0;
        // Polled but not drained: the answer is on the queue when the scope ends, so whether a
        // subscription still exists has to be decided at delivery, not at queueing.
        f.ads->poll();
    }  // the placement's object is destroyed with the answer still on the queue
    EXPECT_EQ(f.ads->subscriptionCount(), 1u);
    f.queue.drain();
    EXPECT_EQ(f.take(), Heard{"video:loaded"});

    // Both placements hear each event; a subscription moved into a field keeps hearing.
    AdSubscription moved = f.ads->subscribeRewardedVideo(f.recorder("other:"));
    AdSubscription field = std::move(moved);
    EXPECT_FALSE(moved.active());
    // Asked for at 2.0, this answers at 3.5. The event goes to both subscribers, in the order they
    // subscribed, whatever placement name was used.
    f.ads->loadRewardedVideo("continue");
    f.at(4.0);
    EXPECT_EQ(f.take(), (Heard{"video:loaded", "other:loaded"}));
}

TEST(SimulatedAdNetwork, OutlivedByItsSubscriptionsAndItsQueuedEvents) {
    // The queue, the subscription and the counter sit outside the inner scope so that they outlive
    // the network.
    ServiceQueue queue;
    AdSubscription left;
    int heard = 0;
    {
        double now = 0.0;
        SimulatedAdNetwork ads(
            queue, behaviour(AdFault::Normal), [&now] { return now; }, [] { return 0.0; });
        ads.initialise("app");
        RewardedVideoHandlers h;
        h.loaded = [&heard] { ++heard; };
        left = ads.subscribeRewardedVideo(h);
        ads.loadRewardedVideo("gems");
        now = 2.0;
        ads.poll();
    }
    queue.drain();  // the network is gone: its event does nothing
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(left.active());
    // Resetting a subscription must also work once there is no network left to unsubscribe from.
    left.reset();
}

TEST(SimulatedAdNetwork, TheNewestLoadedBannerShowsAtTheBottomUntilDestroyed) {
    AdFixture f(behaviour(AdFault::Normal));
    const BannerId old = f.ads->createBanner("banner");
    f.ads->loadBanner(old);
    f.at(1.5);
    ASSERT_TRUE(f.ads->screen().banner);
    // Screen positions are fractions with y growing downwards, so 1.0 is the bottom edge.
    EXPECT_FLOAT_EQ(f.ads->screen().bannerStrip.max.y, 1.0f);
    f.ads->destroyBanner(old);
    const BannerId fresh = f.ads->createBanner("banner");
    f.ads->loadBanner(fresh);
    EXPECT_FALSE(f.ads->screen().banner);  // nothing until the new one answers
    f.at(3.0);
    EXPECT_TRUE(f.ads->screen().banner);
    f.ads->destroyBanner(fresh);
    // Destroying takes the strip away at once, without a poll or a drain.
    EXPECT_FALSE(f.ads->screen().banner);

    AdFixture failing(behaviour(AdFault::Fail));
    failing.ads->loadBanner(failing.ads->createBanner("banner"));
    failing.at(100.0);
    EXPECT_FALSE(failing.ads->screen().banner);
}

TEST(SimulatedAdNetwork, TheWorkerAnswersInRealTime) {
    ServiceQueue queue;
    Settings::SimulatedAds b = behaviour(AdFault::Normal);
    b.loadDelaySeconds = 0.0;
    SimulatedAdNetwork ads(queue, b, steadyClock(), [] { return 0.0; });
    ads.initialise("app");
    ads.startWorker();
    ads.loadRewardedVideo("gems");
    // Waits at most 200 x 10 ms, about 2 seconds, so a worker that never answers fails the test
    // instead of hanging it. The worker only queues; the drain below runs the event on this
    // thread.
    for (int i = 0; i < 200 && queue.pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    queue.drain();
    EXPECT_TRUE(ads.rewardedVideoLoaded());
}

}  // namespace
}  // namespace lv
