// The banner and the interstitial: both are requested at the first scene of the process and at the start of
// every game whose end shows the interstitial; the interstitial shows when such a game is ended by a tap.
#pragma once
#include "platform/Component.h"

namespace lv {

struct Services;

class GoogleAds : public ComponentOf<GoogleAds> {
public:
    // The interstitial follows every this many games.
    static constexpr int GameAmount = 5;

    void awake() override;
    void start() override;
    void update() override;

    // Whether the game now being played ends with the interstitial.
    bool showsInterstitial() const { return (TotalGames_ + 1) % GameAmount == 0; }
    // Shows the interstitial if it has loaded (and lowers PlayVideo); otherwise leaves PlayVideo for the next tick.
    void showInterstitialAd();
    // A fresh interstitial in place of the old one, with its closed handler; it belongs to the process.
    static void RequestInterstitial(Services& services);
    // The old banner goes before the new one is made.
    static void RequestBanner(Services& services);

private:
    // The games played before this one, as stored when the scene was made.
    int TotalGames_ = 0;
};

}  // namespace lv
