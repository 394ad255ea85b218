// The handlers every ad binding shares: subscriptions that withdraw themselves, and raising events to them.
#include "platform/AdNetwork.h"

#include <vector>

namespace lv {

// Holds the handlers in two maps shared between the network, which owns them, and its
// subscriptions, which keep a weak pointer and an id. Both maps draw ids from one counter, so an
// id names one handler and a subscription need not know which kind it holds. Ids grow, so the maps
// run in order of subscription. Raising an event lists the ids first and looks each up again
// before its call, because handlers may change the maps meanwhile.
struct AdSubscription::Listeners {
    struct Closed {
        InterstitialId interstitial;
        std::function<void()> handler;
    };
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, RewardedVideoHandlers> video;
    std::map<std::uint64_t, Closed> closed;
};

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
    if (this != &other) {
        // The registration held so far is withdrawn before the other is taken over; without the
        // self test above, a self-move would withdraw its own handler.
        reset();
        owner_ = std::move(other.owner_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void AdSubscription::reset() {
    // Once the network is gone the lock fails, and there is nothing left to erase.
    if (auto owner = owner_.lock()) {
        // The id is in one map at most, and erasing a missing key does nothing.
        owner->video.erase(id_);
        owner->closed.erase(id_);
    }
    owner_.reset();
    id_ = 0;
}

AdNetwork::AdNetwork() : listeners_(std::make_shared<AdSubscription::Listeners>()) {}
AdNetwork::~AdNetwork() = default;

AdSubscription AdNetwork::onInterstitialClosed(InterstitialId interstitial, std::function<void()> handler) {
    // Ids start at 1, which leaves 0 to mark an empty subscription.
    const std::uint64_t id = listeners_->nextId++;
    listeners_->closed[id] = {interstitial, std::move(handler)};
    return AdSubscription(listeners_, id);
}

AdSubscription AdNetwork::subscribeRewardedVideo(RewardedVideoHandlers handlers) {
    const std::uint64_t id = listeners_->nextId++;
    listeners_->video[id] = std::move(handlers);
    return AdSubscription(listeners_, id);
}

std::size_t AdNetwork::subscriptionCount() const {
    return listeners_->video.size() + listeners_->closed.size();
}

// `text` is the message for FailedToLoad and the reward type for Rewarded, the one event that also
// uses `amount`. A subscription taken by a handler during the call is not in the list and waits
// for the next event.
void AdNetwork::raiseRewardedVideo(VideoEvent event, const std::string& text, double amount) {
    // Ids first: a handler that drops a later subscription must keep it from being called.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, h] : listeners_->video) ids.push_back(id);
    for (const std::uint64_t id : ids) {
        const auto it = listeners_->video.find(id);
        if (it == listeners_->video.end()) continue;
        const RewardedVideoHandlers h = it->second;  // a copy: the handler may drop its own subscription
        switch (event) {
            case VideoEvent::Loaded:
                if (h.loaded) h.loaded();
                break;
            case VideoEvent::FailedToLoad:
                if (h.failedToLoad) h.failedToLoad(text);
                break;
            case VideoEvent::Opening:
                if (h.opening) h.opening();
                break;
            case VideoEvent::Started:
                if (h.started) h.started();
                break;
            case VideoEvent::Closed:
                if (h.closed) h.closed();
                break;
            case VideoEvent::Rewarded:
                if (h.rewarded) h.rewarded(text, amount);
                break;
            case VideoEvent::LeftApplication:
                if (h.leftApplication) h.leftApplication();
                break;
        }
    }
}

void AdNetwork::raiseInterstitialClosed(InterstitialId interstitial) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, c] : listeners_->closed)
        if (c.interstitial == interstitial) ids.push_back(id);
    for (const std::uint64_t id : ids) {
        const auto it = listeners_->closed.find(id);
        if (it == listeners_->closed.end()) continue;
        // Copied so that the function outlives its map entry if it drops its own subscription
        // while running.
        const std::function<void()> handler = it->second.handler;
        if (handler) handler();
    }
}

}  // namespace lv
