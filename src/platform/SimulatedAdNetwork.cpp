// The simulated ad network: answers by the clock, shows by the clock, events through the service queue.
#include "platform/SimulatedAdNetwork.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"

namespace lv {

namespace {

// A close_early ad gives up this far through its length.
constexpr double kCloseEarlyFraction = 0.4;
// The worker looks at the clock this often: finer than any countdown the player reads.
constexpr auto kWorkerTick = std::chrono::milliseconds(50);

}  // namespace

// Starts no thread: answers fall due and shows end only once startWorker() runs or someone calls
// poll(). The queue is held by reference, so it must outlive this object.
SimulatedAdNetwork::SimulatedAdNetwork(ServiceQueue& queue, Settings::SimulatedAds behaviour, RealClock clock,
                                       std::function<double()> draw)
    : queue_(queue), behaviour_(behaviour), clock_(std::move(clock)), draw_(std::move(draw)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        // Set under the mutex so the worker cannot test the flag, miss the notification and then
        // go to sleep. The lock is released before the join because the worker needs it to leave
        // its wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    *alive_ = false;
}

// The queue may run the event after this object is gone. The weak pointer is captured by itself,
// so the check touches no member: an expired or false token drops the event before `this` is used.
void SimulatedAdNetwork::post(std::function<void(SimulatedAdNetwork&)> event) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, event = std::move(event)] {
        const auto token = alive.lock();
        if (token && *token) event(*this);
    });
}

void SimulatedAdNetwork::initialise(const std::string&) {
    std::lock_guard lock(mutex_);
    ++initialiseCount_;
}

int SimulatedAdNetwork::initialiseCount() const {
    std::lock_guard lock(mutex_);
    return initialiseCount_;
}

// The outcome and its due time are fixed here, and poll() only delivers them. A load requested
// before initialise() is therefore refused even if initialise() runs before the answer falls due.
// Neither that refusal nor the Never and Fail cases use up a draw.
void SimulatedAdNetwork::requestLocked(Kind kind, std::uint64_t target) {
    Answer a{kind, target, 0.0, false, {}};
    double delay = behaviour_.loadDelaySeconds;
    if (initialiseCount_ == 0) {
        a.message = "Ad network not initialised";
    } else {
        switch (behaviour_.fault) {
            case AdFault::Never:
                return;  // the request vanishes: no answer, ever
            case AdFault::Fail:
                a.message = "Network error (simulated failure)";
                if (!toldFailure_)
                    std::fprintf(stderr,
                                 "lumivax: ads cannot be loaded (the simulated ad network fails every load); "
                                 "playing on without them\n");
                toldFailure_ = true;
                break;
            case AdFault::Slow:
                delay = kSlowAdAnswerSeconds;
                [[fallthrough]];
            case AdFault::Normal:
            case AdFault::CloseEarly:
                // The draw lies in [0, 1) and the comparison is strict, so a rate of 0 never fills
                // and a rate of 1 always does. At 0.8, a draw of 0.79 fills and 0.8 does not.
                a.fills = draw_() < behaviour_.fillRate;
                if (!a.fills) a.message = "No fill";
                break;
        }
    }
    a.due = clock_() + delay;
    answers_.push_back(std::move(a));
    wake_.notify_all();
}

BannerId SimulatedAdNetwork::createBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    // Banners and interstitials share one counter that starts at 1 and is never reset, so an id is
    // not handed out twice and a late answer cannot reach a newer ad.
    const std::uint64_t id = nextId_++;
    banners_[id] = {adUnitId, false};
    return BannerId{id};
}

void SimulatedAdNetwork::loadBanner(BannerId banner) {
    std::lock_guard lock(mutex_);
    // An unknown or destroyed id is ignored without an answer, and uses up no draw.
    if (banners_.count(banner.value)) requestLocked(Kind::Banner, banner.value);
}

void SimulatedAdNetwork::destroyBanner(BannerId banner) {
    std::lock_guard lock(mutex_);
    banners_.erase(banner.value);
}

InterstitialId SimulatedAdNetwork::createInterstitial(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    interstitials_[id] = {adUnitId, false};
    return InterstitialId{id};
}

void SimulatedAdNetwork::loadInterstitial(InterstitialId interstitial) {
    std::lock_guard lock(mutex_);
    if (interstitials_.count(interstitial.value)) requestLocked(Kind::Interstitial, interstitial.value);
}

bool SimulatedAdNetwork::interstitialLoaded(InterstitialId interstitial) const {
    std::lock_guard lock(mutex_);
    const auto it = interstitials_.find(interstitial.value);
    return it != interstitials_.end() && it->second.loaded;
}

void SimulatedAdNetwork::showInterstitial(InterstitialId interstitial) {
    std::lock_guard lock(mutex_);
    const auto it = interstitials_.find(interstitial.value);
    // One full-screen ad at a time: while another is showing the call does nothing, and this
    // interstitial stays loaded for a later try.
    if (show_ || it == interstitials_.end() || !it->second.loaded) return;
    it->second.loaded = false;  // an interstitial shows once
    Show s{Kind::Interstitial, interstitial.value, clock_(), behaviour_.interstitialSeconds, std::nullopt};
    // With a start at 10 s and a length of 5 s, the ad closes at 10 + 5 * 0.4 = 12 s.
    if (behaviour_.fault == AdFault::CloseEarly) s.closesEarlyAt = s.startedAt + s.length * kCloseEarlyFraction;
    show_ = s;
    wake_.notify_all();
}

void SimulatedAdNetwork::destroyInterstitial(InterstitialId interstitial) {
    std::lock_guard lock(mutex_);
    // One on screen stays until it closes: the player closes it, not the game.
    interstitials_.erase(interstitial.value);
}

void SimulatedAdNetwork::loadRewardedVideo(const std::string&) {
    std::lock_guard lock(mutex_);
    // Videos share a single slot whatever the ad unit, so the serial only labels the request;
    // delivery does not look it up.
    requestLocked(Kind::Video, ++videoSerial_);
}

bool SimulatedAdNetwork::rewardedVideoLoaded() const {
    std::lock_guard lock(mutex_);
    return videoLoaded_;
}

void SimulatedAdNetwork::showRewardedVideo() {
    {
        std::lock_guard lock(mutex_);
        if (show_ || !videoLoaded_) return;
        videoLoaded_ = false;  // a video is watched once; the game loads the next one
        Show s{Kind::Video, 0, clock_(), behaviour_.videoSeconds, std::nullopt};
        if (behaviour_.fault == AdFault::CloseEarly) s.closesEarlyAt = s.startedAt + s.length * kCloseEarlyFraction;
        show_ = s;
        wake_.notify_all();
    }
    post([](SimulatedAdNetwork& n) {
        n.raiseRewardedVideo(VideoEvent::Opening);
        n.raiseRewardedVideo(VideoEvent::Started);
    });
}

// The caller holds the mutex and has checked that a show is running. Clearing show_ under that
// same lock means poll() and press() cannot both end one show.
void SimulatedAdNetwork::endShowLocked(bool rewarded) {
    // Copied first, because the reset destroys the original and the kind and id are still needed.
    const Show s = *show_;
    show_.reset();
    if (s.kind == Kind::Interstitial) {
        const InterstitialId id{s.interstitial};
        post([id](SimulatedAdNetwork& n) { n.raiseInterstitialClosed(id); });
        return;
    }
    // Both events travel in one post, so the reward always arrives before the close and nothing
    // else from the queue comes between them.
    post([rewarded](SimulatedAdNetwork& n) {
        if (rewarded) n.raiseRewardedVideo(VideoEvent::Rewarded, kRewardType, kRewardAmount);
        n.raiseRewardedVideo(VideoEvent::Closed);
    });
}

void SimulatedAdNetwork::poll() {
    std::lock_guard lock(mutex_);
    const double now = clock_();
    std::vector<Answer> due;
    for (auto it = answers_.begin(); it != answers_.end();) {
        // Due answers move to a local list in request order; the rest stay for a later poll.
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = answers_.erase(it);
        } else {
            ++it;
        }
    }
    // The answer changes what the game can see only when the game hears of it, on the main loop.
    for (Answer& a : due) {
        post([a = std::move(a)](SimulatedAdNetwork& n) {
            bool raiseVideo = false;
            {
                // This runs later, from the queue, when poll() has long let go of the mutex, so it
                // locks again. The block ends before the video event is raised, so a handler may
                // call back into this class, for example to load or show, without deadlocking.
                std::lock_guard lock(n.mutex_);
                if (a.kind == Kind::Banner) {
                    // A banner destroyed while its load was pending is no longer found, and its
                    // answer is dropped silently.
                    if (const auto it = n.banners_.find(a.target); it != n.banners_.end() && a.fills) it->second.shown = true;
                } else if (a.kind == Kind::Interstitial) {
                    if (const auto it = n.interstitials_.find(a.target); it != n.interstitials_.end() && a.fills)
                        it->second.loaded = true;
                } else {
                    // A failed load leaves the flag alone, so a video that had already loaded can
                    // still be shown.
                    if (a.fills) n.videoLoaded_ = true;
                    raiseVideo = true;
                }
            }
            if (raiseVideo) {
                if (a.fills)
                    n.raiseRewardedVideo(VideoEvent::Loaded);
                else
                    n.raiseRewardedVideo(VideoEvent::FailedToLoad, a.message);
            }
        });
    }
    if (show_) {
        // Tested before the normal end, so a poll that comes late, after both moments have passed,
        // still counts as an early close and gives no reward.
        if (show_->closesEarlyAt && now >= *show_->closesEarlyAt)
            endShowLocked(false);
        else if (now >= show_->startedAt + show_->length)
            endShowLocked(show_->kind == Kind::Video);
    }
}

void SimulatedAdNetwork::startWorker() {
    // A second call is harmless; assigning over a running std::thread would terminate the program.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // The wait releases the mutex while it sleeps and ends early only for stopping. The
            // lock is then dropped around poll(), which takes the same non-recursive mutex itself.
            wake_.wait_for(lock, kWorkerTick, [this] { return stopping_; });
            if (stopping_) break;
            lock.unlock();
            poll();
            lock.lock();
        }
    });
}

AdScreen SimulatedAdNetwork::screen() const {
    std::lock_guard lock(mutex_);
    AdScreen out;
    // The newest banner that has loaded is the one on screen.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (it->second.shown) {
            out.banner = true;
            out.bannerStrip = bannerStrip_;
            out.bannerUnit = it->second.unit;
            break;
        }
    if (!show_) return out;
    // Clamped because the clock can pass the end before a poll has closed the show.
    const double left = std::max(0.0, show_->startedAt + show_->length - clock_());
    // Rounded up, so 2.3 s left reads as 3 and the caption reaches 0 only when the time is really
    // over.
    const int wholeSeconds = static_cast<int>(std::ceil(left));
    out.secondsLeft = left;
    out.closeButton = kCloseButton;
    if (show_->kind == Kind::Interstitial) {
        out.showing = AdScreen::FullScreen::Interstitial;
        out.caption = "Advertisement: closes in " + std::to_string(wholeSeconds) + " s";
    } else {
        out.showing = AdScreen::FullScreen::RewardedVideo;
        out.caption = "Rewarded video: reward in " + std::to_string(wholeSeconds) + " s";
    }
    return out;
}

void SimulatedAdNetwork::setBannerStrip(Rect fractionsOfView) {
    std::lock_guard lock(mutex_);
    bannerStrip_ = fractionsOfView;
}

bool SimulatedAdNetwork::fullScreenShowing() const {
    std::lock_guard lock(mutex_);
    return show_.has_value();
}

bool SimulatedAdNetwork::press(Vec2 viewPoint) {
    std::lock_guard lock(mutex_);
    if (!show_) return false;
    // A press can arrive after the countdown has run out but before poll() has noticed; the video
    // was then watched to the end and still earns its reward.
    if (kCloseButton.contains(viewPoint)) {
        // Closing before the countdown ends forfeits the reward; poll() grants it at the end.
        const bool finished = clock_() >= show_->startedAt + show_->length;
        endShowLocked(finished && show_->kind == Kind::Video);
    }
    // Presses beside the close button are swallowed too, so they do not reach the game under the
    // ad.
    return true;
}

}  // namespace lv
