// The ad network as a replay sees it. While a run is recorded it stands between the game and the real network,
// passing every call on and noting what reached the game (events, "is one loaded?" answers); in a replay it is
// the network, and tells the game exactly what the recorded run was told, at the same frames.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/AdNetwork.h"

namespace lv {

class ServiceQueue;

class ReplayAdNetwork final : public AdNetwork {
public:
    // What the recording side tells: the frame is the recorder's (the frame the game is in).
    struct Listener {
        std::function<void(ReplayAdEvent)> event;
        std::function<void(ReplayAdAnswer::Query, bool loaded)> answer;
    };
    // Recording: every call goes on to `inner`, which must outlive this.
    ReplayAdNetwork(AdNetwork& inner, Listener listener);
    // Replaying: answers from `replay` (which must outlive this); `frame` is the replay's frame now playing.
    ReplayAdNetwork(const Replay& replay, std::function<std::uint32_t()> frame);
    ~ReplayAdNetwork() override;

    // Replaying: puts the events the recorded run received at this frame on the queue, so the frame's service
    // step delivers them as it did then. Call before the frame begins.
    void postEventsOf(std::uint32_t frame, ServiceQueue& queue);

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
    const AdNetwork& working() const override { return inner_ ? inner_->working() : *this; }
    // Recording: what the real network shows. Replaying: the full-screen ad the run saw, from the frame the game
    // showed it to the frame its close reached the game, with the seconds it had left then.
    AdScreen screen() const override;

private:
    void deliver(const ReplayAdEvent& event);
    bool answer(ReplayAdAnswer::Query query, bool live) const;

    AdNetwork* inner_ = nullptr;
    Listener listener_;
    AdSubscription innerVideo_;
    std::map<std::uint64_t, AdSubscription> innerClosed_;

    const Replay* replay_ = nullptr;
    std::function<std::uint32_t()> frame_;
    std::vector<InterstitialId> interstitials_;
    std::uint64_t nextId_ = 1;
    std::size_t nextEvent_ = 0;
    // Replaying: the questions asked so far in the current frame, by kind, and the answers as they stand.
    mutable std::uint32_t callsFrame_ = UINT32_MAX;
    mutable std::uint32_t calls_[2] = {0, 0};
    mutable bool loaded_[2] = {false, false};
    std::vector<ReplayAdAnswer> answers_[2];  // the recorded answers, by kind, in the order they were given
    mutable std::size_t nextAnswer_[2] = {0, 0};
    // Replaying: the full-screen ad shown now, the frame whose service step closes it, and the time each frame
    // of the run began at (one more: when the last ended).
    void show(AdScreen::FullScreen kind, ReplayAdEvent::Kind closedBy);
    AdScreen::FullScreen showing_ = AdScreen::FullScreen::None;
    std::uint32_t closesAt_ = 0;
    std::vector<double> frameStarts_;
};

}  // namespace lv
