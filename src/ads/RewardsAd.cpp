// The gems video: its reward reaches the balance, the all-time total and the store in the handler, so a game
// that stops right after the video keeps the gems.
#include "ads/RewardsAd.h"

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

void RewardsAd::start() {
    rewardBasedVideo.start(scene(), [this] { Reward(); });
}

void RewardsAd::update() {
    rewardBasedVideo.update(wiring.watchButton);
}

void RewardsAd::WatchVideo() {
    rewardBasedVideo.watch(wiring.invalidSound);
}

void RewardsAd::Reward() {
    runState(scene()).wallet().earn(rewardGems, GemWallet::Reason::AdReward);
    if (wiring.gemSound) wiring.gemSound->play();
    scene().recorder().record("ad_reward", [&] { return nlohmann::json{{"placement", "gems"}, {"amount", rewardGems}}; });
}

}  // namespace lv
