// The desktop's ad network: it behaves like a real one without a network. Loads answer after a delay of real
// time and fill at a fill rate; a loaded banner shows as a strip at the bottom; interstitials and rewarded videos
// cover the game for a few seconds with a countdown and a close button. Settings can make it misbehave (every
// load failing, never answering, answering late, ads closing early) to try the game's failure paths.
//
// Its state is drawn by the renderer from screen(); a press goes to press() before the game sees it. Answers
// and the ends of shows are found by poll(): a worker thread calls it in real time, tests call it after moving
// their clock. Every event reaches the game through the service queue.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Math.h"
#include "platform/RealClock.h"
#include "platform/Settings.h"

namespace lv {

class ServiceQueue;

class SimulatedAdNetwork final : public AdNetwork {
public:
    // `draw` returns a uniform number in [0, 1) for the fill-rate draws; both it and `clock` are the test's to
    // replace.
    SimulatedAdNetwork(ServiceQueue& queue, Settings::SimulatedAds behaviour, RealClock clock, std::function<double()> draw);
    ~SimulatedAdNetwork() override;
    // The simulated network that does the work of `network` (itself, or the one it passes calls on to), or null.
    static const SimulatedAdNetwork* of(const AdNetwork* network) {
        return network ? dynamic_cast<const SimulatedAdNetwork*>(&network->working()) : nullptr;
    }

    void initialise(const std::string& applicationId) override;
    BannerId createBanner(const std::string& adUnitId) override;
    void loadBanner(BannerId banner) override;
    void destroyBanner(BannerId banner) override;
    InterstitialId createInterstitial(const std::string& adUnitId) override;
    void loadInterstitial(InterstitialId interstitial) override;
    bool interstitialLoaded(InterstitialId interstitial) const override;
    void showInterstitial(InterstitialId interstitial) override;
    void destroyInterstitial(InterstitialId interstitial) override;
    void loadRewardedVideo(const std::string& adUnitId) override;
    bool rewardedVideoLoaded() const override;
    void showRewardedVideo() override;

    // Posts what has come due by the clock: load answers, the end of a show.
    void poll();
    // Calls poll() in real time on a thread of its own until the network is destroyed.
    void startWorker();

    AdScreen screen() const override;
    // Where the frame lays the banner out, in fractions of the game view; until told, the bottom of the view.
    void setBannerStrip(Rect fractionsOfView);
    // A press at a point of the view (fractions). True when a full-screen ad covers the game: the press is the
    // ad's, not the game's; on the close button it closes the ad (a rewarded video closed early rewards nothing).
    bool press(Vec2 viewPoint);
    bool fullScreenShowing() const;

    int initialiseCount() const;
    const Settings::SimulatedAds& behaviour() const { return behaviour_; }

    // Where the simulation draws until the frame says otherwise: the standard 320x50 banner on a 360-wide phone
    // at the bottom of the view; and the close button.
    static constexpr Rect kBannerStrip{{0.0f, 1.0f - 50.0f / 640.0f}, {1.0f, 1.0f}};
    static constexpr Rect kCloseButton{{0.84f, 0.03f}, {0.97f, 0.10f}};
    static constexpr const char* kRewardType = "Reward";
    static constexpr double kRewardAmount = 1.0;

private:
    enum class Kind { Banner, Interstitial, Video };
    struct Answer {
        Kind kind;
        std::uint64_t target;  // banner or interstitial id, or the video's load serial
        double due;
        bool fills;
        std::string message;  // why it did not fill
    };
    struct Banner {
        std::string unit;
        bool shown = false;
    };
    struct Interstitial {
        std::string unit;
        bool loaded = false;
    };
    struct Show {
        Kind kind;
        std::uint64_t interstitial = 0;
        double startedAt = 0.0;
        double length = 0.0;
        std::optional<double> closesEarlyAt;
    };

    // Decides a load's answer now (in request order, so a seeded draw replays) and queues it; under the lock.
    void requestLocked(Kind kind, std::uint64_t target);
    // Ends the show and posts its events; under the lock.
    void endShowLocked(bool rewarded);
    // Posts an event that runs only while this network still exists.
    void post(std::function<void(SimulatedAdNetwork&)> event);

    ServiceQueue& queue_;
    const Settings::SimulatedAds behaviour_;
    RealClock clock_;
    std::function<double()> draw_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    mutable std::mutex mutex_;
    int initialiseCount_ = 0;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Banner> banners_;
    std::map<std::uint64_t, Interstitial> interstitials_;
    std::uint64_t videoSerial_ = 0;
    bool videoLoaded_ = false;
    std::vector<Answer> answers_;
    std::optional<Show> show_;
    Rect bannerStrip_ = kBannerStrip;

    std::condition_variable wake_;
    bool stopping_ = false;
    bool toldFailure_ = false;  // the failing network is told once on stderr
    std::thread worker_;
};

}  // namespace lv
