// Play goes on whatever the ad network does: a few autoplayed runs around the fifth game under each of the
// simulated network's fault modes complete, the interstitial shows only when the network delivers one, and the
// store holds every run's gems and every game.
#include <gtest/gtest.h>

#include <optional>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "platform/SimulatedAdNetwork.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {
namespace {

struct FaultCase {
    AdFault fault;
    std::optional<bool> interstitialAfterTheFifthGame;  // none: it depends on how long the game lasts
};

// One mode a test, so the modes play side by side.
class AdFaultModesTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AdFaultModesTest, AutoplayedRunsCompleteAndTheStoreIsRight) {
    const FaultCase& c = GetParam();
    const std::string mode(adFaultName(c.fault));
    Settings settings;
    settings.simulatedAds.fault = c.fault;
    settings.simulatedAds.fillRate = 1.0;
    settings.simulatedAds.loadDelaySeconds = 0.5;
    settings.simulatedAds.interstitialSeconds = 600.0;  // it goes only by its close button
    GameSession session(SessionConfig{.inMemoryStore = true, .seed = 11}, settings);
    PrefStore& store = session.store();
    // The scene the session made counts the fourth game at its first frame; the one after it is the fifth.
    store.setInt(keys::totalGames, 3);
    session.scene().requestReload();
    session.frame({}, 1.0f / 60.0f);

    AutoplayConfig config;
    config.runs = 2;
    config.seed = 11;
    config.fps = 30.0f;
    // Shorter than the interstitial: a game held under it until it closed itself would be stopped.
    config.frameLimit = static_cast<long>(300.0f * config.fps);
    int runs = 0;
    long gems = 0;
    std::optional<bool> shown;
    playAutoplayRuns(session, config, [&](const RunRecord& r) {
        ++runs;
        gems += r.score;
        if (runs == 1) shown = session.phone().simulatedAds()->fullScreenShowing();
        EXPECT_NE(r.cause, "timeout") << mode << " run " << r.run;
    });
    EXPECT_EQ(runs, 2) << mode;
    session.frame({}, 1.0f / 60.0f);  // the next game starts and is counted
    if (c.interstitialAfterTheFifthGame) {
        EXPECT_EQ(shown, c.interstitialAfterTheFifthGame) << mode;
    }
    EXPECT_FALSE(session.phone().simulatedAds()->fullScreenShowing()) << mode << ": closed by its close button";
    EXPECT_EQ(store.getInt(keys::totalGames), 7) << mode;
    EXPECT_EQ(store.getInt(keys::currentScore), gems) << mode;
    EXPECT_EQ(store.getInt(keys::overallScore), gems) << mode;
}

INSTANTIATE_TEST_SUITE_P(Modes, AdFaultModesTest,
                         ::testing::Values(FaultCase{AdFault::Normal, true}, FaultCase{AdFault::Fail, false},
                                           FaultCase{AdFault::Never, false}, FaultCase{AdFault::Slow, std::nullopt},
                                           FaultCase{AdFault::CloseEarly, true}),
                         [](const auto& info) { return std::string(adFaultName(info.param.fault)); });

}  // namespace
}  // namespace lv
