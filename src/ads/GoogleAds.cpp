// The banner's and the interstitial's requests and the interstitial's show. What must outlive a reload (the
// banner, the interstitial and its closed handler) is the session's shared state, so nothing the network calls later reaches a
// destroyed placement.
#include "ads/GoogleAds.h"

#include <nlohmann/json.hpp>

#include "platform/AdNetwork.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

namespace {

void recordAd(Services& services, const char* event, const char* placement) {
    services.recorder.record(event, [&] { return nlohmann::json{{"placement", placement}}; });
}

}  // namespace

void GoogleAds::awake() {
    runState(scene()).requests().PlayVideo = {};
    // Read before any start step, so before the ball counts this game: TotalGames is the games before this
    // one, and the interstitial follows the fifth, tenth... game.
    TotalGames_ = scene().prefs().getInt(keys::totalGames);
}

void GoogleAds::start() {
    Services& services = scene().services();
    if (!services.ads || !services.settings) return;
    AdsShared& shared = RunState::of(services).ads(AdsKey{});
    if (shared.Begin == 0 || showsInterstitial()) {
        RequestInterstitial(services);
        RequestBanner(services);
        shared.Begin = 1;
    }
}

void GoogleAds::update() {
    Services& services = scene().services();
    if (!services.ads) return;
    AdsShared& shared = RunState::of(services).ads(AdsKey{});
    if (shared.interstitial && !shared.interstitialReady && services.ads->interstitialLoaded(shared.interstitial)) {
        shared.interstitialReady = true;
        recordAd(services, "ad_loaded", "interstitial");
    }
    if (RunState::of(services).requests().PlayVideo.raised() && showsInterstitial()) showInterstitialAd();
}

void GoogleAds::showInterstitialAd() {
    Services& services = scene().services();
    AdsShared& shared = RunState::of(services).ads(AdsKey{});
    if (!services.ads || !shared.interstitial || !services.ads->interstitialLoaded(shared.interstitial)) return;
    RunState::of(services).requests().PlayVideo.take();
    services.ads->showInterstitial(shared.interstitial);
    recordAd(services, "ad_shown", "interstitial");
}

void GoogleAds::RequestInterstitial(Services& services) {
    AdNetwork& ads = *services.ads;
    AdsShared& shared = RunState::of(services).ads(AdsKey{});
    if (shared.interstitial) ads.destroyInterstitial(shared.interstitial);
    shared.interstitial = ads.createInterstitial(services.settings->ads.interstitialUnit);
    shared.interstitialReady = false;
    // The handler reaches only what outlives every scene: the services and the session's shared state. Replacing the
    // subscription withdraws the handler of the interstitial before.
    shared.interstitialClosed = ads.onInterstitialClosed(shared.interstitial, [&services] {
        recordAd(services, "ad_closed", "interstitial");
        RequestInterstitial(services);  // a fresh one is loaded after every close
    });
    ads.loadInterstitial(shared.interstitial);
    recordAd(services, "ad_request", "interstitial");
}

void GoogleAds::RequestBanner(Services& services) {
    AdNetwork& ads = *services.ads;
    AdsShared& shared = RunState::of(services).ads(AdsKey{});
    if (shared.bannerView) ads.destroyBanner(shared.bannerView);
    shared.bannerView = ads.createBanner(services.settings->ads.bannerUnit);
    ads.loadBanner(shared.bannerView);
    recordAd(services, "ad_request", "banner");
}

}  // namespace lv
