// The banner's and the interstitial's requests and the interstitial's show. What must outlive a reload (the
// banner, the interstitial and its closed handler) is class-wide, so nothing the network calls later reaches a
// destroyed placement.
#include "ads/GoogleAds.h"

#include <nlohmann/json.hpp>

#include "platform/AdNetwork.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "shared/ClassWide.h"
#include "shared/PrefKeys.h"

namespace lv {

namespace {

void recordAd(Services& services, const char* event, const char* placement) {
    services.recorder.record(event, [&] { return nlohmann::json{{"placement", placement}}; });
}

}  // namespace

void GoogleAds::awake() {
    classWide.ads.PlayVideo = {};
    // Read before any start step, so before the ball counts this game: TotalGames is the games before this
    // one, and the interstitial follows the fifth, tenth... game.
    TotalGames = scene().prefs().getInt(keys::totalGames);
}

void GoogleAds::start() {
    Services& services = scene().services();
    if (!services.ads || !services.settings) return;
    AdsShared& shared = classWide.ads;
    if (shared.Begin == 0 || showsInterstitial()) {
        RequestInterstitial(services);
        RequestBanner(services);
        shared.Begin = 1;
    }
}

void GoogleAds::update() {
    Services& services = scene().services();
    if (!services.ads) return;
    AdsShared& shared = classWide.ads;
    if (shared.interstitial && !shared.interstitialReady && services.ads->interstitialLoaded(shared.interstitial)) {
        shared.interstitialReady = true;
        recordAd(services, "ad_loaded", "interstitial");
    }
    if (shared.PlayVideo.raised() && showsInterstitial()) showInterstitialAd();
}

void GoogleAds::showInterstitialAd() {
    Services& services = scene().services();
    AdsShared& shared = classWide.ads;
    if (!services.ads || !shared.interstitial || !services.ads->interstitialLoaded(shared.interstitial)) return;
    shared.PlayVideo.take();
    services.ads->showInterstitial(shared.interstitial);
    recordAd(services, "ad_shown", "interstitial");
}

void GoogleAds::RequestInterstitial(Services& services) {
    AdNetwork& ads = *services.ads;
    AdsShared& shared = classWide.ads;
    if (shared.interstitial) ads.destroyInterstitial(shared.interstitial);
    shared.interstitial = ads.createInterstitial(services.settings->ads.interstitialUnit);
    shared.interstitialReady = false;
    // The handler reaches only what outlives every scene: the services and the class-wide fields. Replacing the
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
    AdsShared& shared = classWide.ads;
    if (shared.bannerView) ads.destroyBanner(shared.bannerView);
    shared.bannerView = ads.createBanner(services.settings->ads.bannerUnit);
    ads.loadBanner(shared.bannerView);
    recordAd(services, "ad_request", "banner");
}

}  // namespace lv
