// The continue video: the handler only raises the request, so the ball and the course move on the screen's
// tick, never from the network's event.
#include "ads/RewardsAd2.h"

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

void RewardsAd2::start() {
    rewardBasedVideo.start(scene(), [this] { Reward(); });
}

void RewardsAd2::update() {
    rewardBasedVideo.update(wiring.watchButton);
}

void RewardsAd2::WatchVideo() {
    rewardBasedVideo.watch(wiring.invalidSound);
}

void RewardsAd2::Reward() {
    runState(scene()).requests().videoContinue.raise();
    scene().recorder().record("ad_reward", [] { return nlohmann::json{{"placement", "continue"}, {"amount", 1}}; });
}

}  // namespace lv
