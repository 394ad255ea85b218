// The ad network as the game's placements use it: started once with the application id, a banner at the bottom
// of the screen, interstitials, and one rewarded-video service for the whole process.
//
// Events reach the game only through the engine's service queue, so a handler always runs on the main loop
// between frames' steps, never in the middle of one, whatever thread the network answers on. A handler is
// registered by taking a subscription; it is called while the subscription lives and never after, so a
// placement that keeps its subscription as a field cannot be called once it is destroyed (at a reload, say).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace lv {

struct BannerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const BannerId&) const = default;
};

struct InterstitialId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const InterstitialId&) const = default;
};

// What a network that draws its ads in the game's window puts on the screen (the simulated one, a replay's), in
// fractions of the game view (origin top-left, y down).
struct AdScreen {
    enum class FullScreen { None, Interstitial, RewardedVideo };
    FullScreen showing = FullScreen::None;
    double secondsLeft = 0.0;  // of the countdown; at 0 a rewarded video has earned its reward
    Rect closeButton;          // meaningful while a full-screen ad shows
    std::string caption;       // e.g. "Rewarded video: reward in 4 s"
    bool replayed = false;     // a replay shows the ad its run saw: no press of the viewer's reaches it
    bool banner = false;
    Rect bannerStrip;
    std::string bannerUnit;
};

// The rewarded video's events. Any may be left empty.
struct RewardedVideoHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void()> closed;
    std::function<void(const std::string& rewardType, double amount)> rewarded;
    std::function<void()> leftApplication;
};

// Keeps a handler registered while it lives. Moving it moves the registration; destroying or resetting it
// withdraws the handler. Safe to outlive the network.
class AdSubscription {
public:
    AdSubscription() = default;
    ~AdSubscription() { reset(); }
    AdSubscription(AdSubscription&& other) noexcept : owner_(std::move(other.owner_)), id_(other.id_) { other.id_ = 0; }
    AdSubscription& operator=(AdSubscription&& other) noexcept;
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;

    void reset();
    bool active() const { return id_ != 0 && !owner_.expired(); }

private:
    friend class AdNetwork;
    struct Listeners;
    AdSubscription(std::weak_ptr<Listeners> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
    std::weak_ptr<Listeners> owner_;
    std::uint64_t id_ = 0;
};

class AdNetwork {
public:
    AdNetwork();
    virtual ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Starts the network; the game calls it once per process, before any request.
    virtual void initialise(const std::string& applicationId) = 0;

    // A banner of the standard size at the bottom of the screen; it shows itself once loaded.
    virtual BannerId createBanner(const std::string& adUnitId) = 0;
    virtual void loadBanner(BannerId banner) = 0;
    virtual void destroyBanner(BannerId banner) = 0;

    // Interstitials: one handle per creation; show puts it over the game until the player closes it.
    virtual InterstitialId createInterstitial(const std::string& adUnitId) = 0;
    virtual void loadInterstitial(InterstitialId interstitial) = 0;
    virtual bool interstitialLoaded(InterstitialId interstitial) const = 0;
    virtual void showInterstitial(InterstitialId interstitial) = 0;
    virtual void destroyInterstitial(InterstitialId interstitial) = 0;
    [[nodiscard]] AdSubscription onInterstitialClosed(InterstitialId interstitial, std::function<void()> handler);

    // The process's one rewarded-video service. Each event goes to every subscription taken on it.
    [[nodiscard]] AdSubscription subscribeRewardedVideo(RewardedVideoHandlers handlers);
    virtual void loadRewardedVideo(const std::string& adUnitId) = 0;
    virtual bool rewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    // The network that does the work: itself, or for a binding that passes every call on to another one (the
    // replays' recorder), that one. Whoever looks at what a simulated network shows asks it.
    virtual const AdNetwork& working() const { return *this; }
    // What it shows in the game's window now, for the renderer to draw; a phone's own network draws its ads
    // itself and shows nothing here.
    virtual AdScreen screen() const { return {}; }

    // How many handlers are registered (tests look for ones left behind).
    std::size_t subscriptionCount() const;

protected:
    // For bindings, on the main loop only (from events they posted on the service queue): calls the handlers
    // registered now. A handler may take or drop subscriptions while it runs.
    enum class VideoEvent { Loaded, FailedToLoad, Opening, Started, Closed, Rewarded, LeftApplication };
    void raiseRewardedVideo(VideoEvent event, const std::string& text = {}, double amount = 0.0);
    void raiseInterstitialClosed(InterstitialId interstitial);

private:
    std::shared_ptr<AdSubscription::Listeners> listeners_;
};

}  // namespace lv
