// The rewarded placements' handlers. The service tells every registered placement of every event; a reward is
// taken only by the placement that showed the video, so the continue video grants no gems and the gems video
// continues nothing.
#include "ads/RewardedVideo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

namespace lv {

const char* RewardedVideo::name() const {
    return placement_ == AdPlacement::Gems ? "gems" : "continue";
}

void RewardedVideo::record(const char* event) const {
    scene_->recorder().record(event, [&] { return nlohmann::json{{"placement", name()}}; });
}

void RewardedVideo::start(Scene& scene, std::function<void()> reward) {
    Services& services = scene.services();
    // Returning before the subscription leaves `started()` false, so `offer()` stays at Loading,
    // `update()` never loads and `watch()` only plays the refusal sound.
    if (!services.ads || !services.settings) return;  // a bare world: every press is refused
    scene_ = &scene;
    reward_ = std::move(reward);
    unit_ = placement_ == AdPlacement::Gems ? services.settings->ads.gemsVideoUnit : services.settings->ads.continueVideoUnit;

    Log& log = services.log;
    RewardedVideoHandlers h;
    h.loaded = [this, &log] {
        log.debug("HandleRewardBasedVideoLoaded event received");
        // Loaded and failed events reach both placements, so the count of unanswered loads decides
        // whether this one records the answer as its own.
        if (loadsAsked_ > 0) {
            --loadsAsked_;
            record("ad_loaded");
        }
        // A video is there for every placement, whoever asked for it.
        noVideo_ = false;
        retryAt_ = -1.0;
        retryDelay_ = firstRetrySeconds;
    };
    h.failedToLoad = [this, &log](const std::string& message) {
        log.debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
        if (loadsAsked_ > 0) {
            --loadsAsked_;
            scene_->recorder().record("ad_failed", [&] { return nlohmann::json{{"placement", name()}, {"message", message}}; });
            noVideo_ = true;
            // The current delay is used first and doubled after: a failure at 100 s retries from
            // 102 s and leaves 4 s for the next. After 32 s the cap turns 64 into 60.
            retryAt_ = scene_->time().realtimeSinceStartup + retryDelay_;
            retryDelay_ = std::min(longestRetrySeconds, retryDelay_ * 2.0);
        }
    };
    h.opening = [&log] { log.debug("HandleRewardBasedVideoOpened event received"); };
    h.started = [&log] { log.debug("HandleRewardBasedVideoStarted event received"); };
    h.closed = [this, &log] {
        log.debug("HandleRewardBasedVideoClosed event received");
        if (showing_) {
            showing_ = false;
            rewarded_ = false;
            record("ad_closed");
        }
        // Runs whichever placement's video closed, so each asks for its next one here.
        load();
    };
    h.rewarded = [this, &log](const std::string& type, double amount) {
        // Another placement's video (or a second reward for one show) is not this placement's to pay.
        if (showing_ && !rewarded_) {
            // Set before the call, so a reward event arriving while `reward_` runs cannot pay
            // twice.
            rewarded_ = true;
            reward_();
        }
        std::ostringstream line;
        line << "HandleRewardBasedVideoRewarded event received for " << amount << " " << type;
        log.debug(line.str());
    };
    h.leftApplication = [&log] { log.debug("HandleRewardBasedVideoLeftApplication event received"); };
    // The handlers use `scene_`, `reward_` and `unit_`, so those are set first. Subscribing before
    // `load()` lets even an answer given during that call be heard.
    subscription_ = services.ads->subscribeRewardedVideo(std::move(h));
    load();
}

void RewardedVideo::load() {
    ++loadsAsked_;
    scene_->services().ads->loadRewardedVideo(unit_);
    record("ad_request");
}

RewardedVideo::Offer RewardedVideo::offer() const {
    const AdNetwork* ads = started() ? scene_->services().ads : nullptr;
    // The service's own answer outranks `noVideo_`: a video there to show is Ready even after this
    // placement's load failed.
    if (ads && ads->rewardedVideoLoaded()) return Offer::Ready;
    return noVideo_ ? Offer::NoVideo : Offer::Loading;
}

void RewardedVideo::update(const WatchButtonLook& button) {
    // A due retry waits while an earlier load is unanswered, such as the one made when a video
    // closed.
    if (started() && retryAt_ >= 0.0 && loadsAsked_ == 0 && scene_->time().realtimeSinceStartup >= retryAt_) {
        // Cleared before `load()`, because a failure answered within that call sets a new time
        // that clearing afterwards would erase.
        retryAt_ = -1.0;
        load();
    }
    const Offer now = offer();
    if (button.face) button.face->colour = now == Offer::Ready ? button.ready : button.waiting;
    if (button.caption) button.caption->say(now == Offer::NoVideo ? WatchButtonLook::noVideo : WatchButtonLook::watch);
}

void RewardedVideo::watch(AudioSource* invalidSound) {
    AdNetwork* ads = started() ? scene_->services().ads : nullptr;
    if (!ads || !ads->rewardedVideoLoaded()) {
        if (invalidSound) invalidSound->play();
        return;
    }
    // Both flags are set before the show, so events raised during that call already find this
    // placement showing and unpaid.
    showing_ = true;
    rewarded_ = false;
    ads->showRewardedVideo();
    record("ad_shown");
}

}  // namespace lv
