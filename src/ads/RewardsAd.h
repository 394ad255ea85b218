// The gems placement: a rewarded video on the menu's gems panel that grants 50 gems, stored at once.
#pragma once
#include "ads/RewardedVideo.h"
#include "platform/Component.h"

namespace lv {

class AudioSource;

class RewardsAd : public ComponentOf<RewardsAd> {
public:
    static constexpr int rewardGems = 50;

    // Set in the scene.
    struct Wiring {
        AudioSource* invalidSound = nullptr;
        AudioSource* gemSound = nullptr;
        WatchButtonLook watchButton;

        template <class V>
        void visit(V& v) {
            v.may(invalidSound, "invalidSound");
            v.may(gemSound, "gemSound");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;
    // The watch-video button.
    void WatchVideo();
    // Adds the gems to the balance and the all-time total and stores both.
    void Reward();

    const RewardedVideo& video() const { return rewardBasedVideo; }

private:
    RewardedVideo rewardBasedVideo{AdPlacement::Gems};
};

}  // namespace lv
