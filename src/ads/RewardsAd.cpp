// The gems video: its reward reaches the balance, the all-time total and the store in the handler, so a game
// that stops right after the video keeps the gems.
#include "ads/RewardsAd.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"
#include "shared/PrefKeys.h"

namespace lv {

namespace {

int plusGems(int value, int gems) {
    return static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(value) + gems));
}

}  // namespace

void RewardsAd::start() {
    rewardBasedVideo.start(scene(), [this] { Reward(); });
}

void RewardsAd::WatchVideo() {
    rewardBasedVideo.watch(invalidSound);
}

void RewardsAd::Reward() {
    BallShared& run = classWide.ball;
    run.currentScore = plusGems(run.currentScore, rewardGems);
    run.overallScore = plusGems(run.overallScore, rewardGems);
    if (gemSound) gemSound->play();
    PrefStore& store = scene().prefs();
    const PrefStore::Batch batch = store.batch();  // the balance and the all-time total, together
    store.setInt(keys::currentScore, run.currentScore);
    store.setInt(keys::overallScore, run.overallScore);
    scene().recorder().record("ad_reward", [&] { return nlohmann::json{{"placement", "gems"}, {"amount", rewardGems}}; });
}

}  // namespace lv
