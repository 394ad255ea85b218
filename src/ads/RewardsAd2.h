// The continue placement: a rewarded video on the end-of-run panel that continues the run.
#pragma once
#include "ads/RewardedVideo.h"
#include "platform/Component.h"

namespace lv {

class AudioSource;

class RewardsAd2 : public ComponentOf<RewardsAd2> {
public:
    // Set in the scene.
    struct Wiring {
        AudioSource* invalidSound = nullptr;
        WatchButtonLook watchButton;

        template <class V>
        void visit(V& v) {
            v.may(invalidSound, "invalidSound");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;
    // The watch-video button.
    void WatchVideo();
    // Asks the in-game screen for the continue; it decides on its next tick whether the run may go on.
    void Reward();

    const RewardedVideo& video() const { return rewardBasedVideo; }

private:
    RewardedVideo rewardBasedVideo{AdPlacement::Continue};
};

}  // namespace lv
