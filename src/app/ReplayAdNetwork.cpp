// Recording what the ad network tells the game, and telling it again in a replay.
#include "app/ReplayAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SimulatedAdNetwork.h"

namespace lv {

namespace {

using Kind = ReplayAdEvent::Kind;
using Query = ReplayAdAnswer::Query;

}  // namespace

ReplayAdNetwork::ReplayAdNetwork(AdNetwork& inner, Listener listener) : inner_(&inner), listener_(std::move(listener)) {
    // Each event the real network raises is noted, then raised to the game's own subscriptions at once: in the
    // same service step, so the game sees it exactly when it would have without this in between.
    auto relay = [this](Kind kind) { return [this, kind] { deliver({0, kind, {}, 0.0}); }; };
    // The handlers capture this, so the object has to stay at one address for as long as the inner
    // network can call them. Events go out with frame 0: the listener's side fills in the frame
    // the game is in.
    RewardedVideoHandlers h;
    h.loaded = relay(Kind::Loaded);
    h.failedToLoad = [this](const std::string& message) { deliver({0, Kind::FailedToLoad, message, 0.0}); };
    h.opening = relay(Kind::Opening);
    h.started = relay(Kind::Started);
    h.closed = relay(Kind::Closed);
    // The reward's type travels in the event's text field, the one FailedToLoad uses for its
    // message.
    h.rewarded = [this](const std::string& type, double amount) { deliver({0, Kind::Rewarded, type, amount}); };
    h.leftApplication = relay(Kind::LeftApplication);
    innerVideo_ = inner.subscribeRewardedVideo(std::move(h));
}

// Nothing here holds an inner network, and the null inner_ is what every other method tests to
// tell a replay from a recording.
ReplayAdNetwork::ReplayAdNetwork(const Replay& replay, std::function<std::uint32_t()> frame)
    : replay_(&replay), frame_(std::move(frame)) {
    // Split by kind so that each question has its own cursor in answer(); the relative order
    // within a kind is kept.
    for (const ReplayAdAnswer& a : replay.adAnswers) answers_[static_cast<std::size_t>(a.query)].push_back(a);
    // Running sums of the frame times, one entry more than there are frames: times of 0.5, 0.5 and
    // 0.25 give 0, 0.5, 1.0, 1.25. The list therefore has an entry even for a run of no frames,
    // which screen() counts on when it takes size() - 1.
    frameStarts_.reserve(replay.frames.size() + 1);
    double at = 0.0;
    for (const ReplayFrame& f : replay.frames) {
        frameStarts_.push_back(at);
        at += f.dt;
    }
    frameStarts_.push_back(at);
}

ReplayAdNetwork::~ReplayAdNetwork() = default;

void ReplayAdNetwork::deliver(const ReplayAdEvent& event) {
    // The recorder hears of the event before the game does, so whatever the game does in response
    // is noted after its cause.
    if (inner_ && listener_.event) listener_.event(event);
    // Cleared before the handlers run: a handler that asks for screen() sees no ad, and one that
    // shows another ad does not have it wiped out afterwards.
    if (!inner_ && (event.kind == Kind::Closed || event.kind == Kind::InterstitialClosed)) showing_ = AdScreen::FullScreen::None;
    switch (event.kind) {
        case Kind::Loaded:
            return raiseRewardedVideo(VideoEvent::Loaded);
        case Kind::FailedToLoad:
            return raiseRewardedVideo(VideoEvent::FailedToLoad, event.text);
        case Kind::Opening:
            return raiseRewardedVideo(VideoEvent::Opening);
        case Kind::Started:
            return raiseRewardedVideo(VideoEvent::Started);
        case Kind::Closed:
            return raiseRewardedVideo(VideoEvent::Closed);
        case Kind::Rewarded:
            return raiseRewardedVideo(VideoEvent::Rewarded, event.text, event.amount);
        case Kind::LeftApplication:
            return raiseRewardedVideo(VideoEvent::LeftApplication);
        case Kind::InterstitialClosed:
            // A replay has one interstitial a run at most; the one it closes is the one the game holds now.
            for (const InterstitialId id : interstitials_) raiseInterstitialClosed(id);
            return;
    }
}

// The cursor only moves forward, so frames must be asked for in rising order and the recorded
// events must be sorted by frame. With events at frames 3, 5 and 5, a first call for frame 5 drops
// the event of 3 and posts both of 5.
void ReplayAdNetwork::postEventsOf(std::uint32_t frame, ServiceQueue& queue) {
    if (!replay_) return;
    while (nextEvent_ < replay_->adEvents.size() && replay_->adEvents[nextEvent_].frame <= frame) {
        const ReplayAdEvent& event = replay_->adEvents[nextEvent_++];
        // The event is captured by value; delivery waits until the queue runs.
        if (event.frame == frame) queue.post([this, event] { deliver(event); });
    }
}

// Gives the recorded answer by its place in the run: the frame, and how many times this question
// was asked before in that frame. The object is changed by asking, so one more question from the
// game shifts the numbers of those after it in the same frame.
bool ReplayAdNetwork::answer(Query query, bool live) const {
    const auto q = static_cast<std::size_t>(query);
    if (inner_) {
        if (listener_.answer) listener_.answer(query, live);
        return live;
    }
    const std::uint32_t frame = frame_();
    // callsFrame_ starts at UINT32_MAX, so the first question in frame 0 also resets the counts.
    if (frame != callsFrame_) {
        callsFrame_ = frame;
        calls_[0] = calls_[1] = 0;
    }
    const std::uint32_t call = calls_[q]++;
    const std::vector<ReplayAdAnswer>& answers = answers_[q];
    std::size_t& next = nextAnswer_[q];
    // Takes every answer due up to this call and keeps the last one, which stands until the next
    // is due. With answers (frame 10, call 0, false) and (frame 12, call 1, true), the first
    // question in frame 12 gets false and the second true. Before any recorded answer the result
    // is false.
    while (next < answers.size() && (answers[next].frame < frame || (answers[next].frame == frame && answers[next].call <= call)))
        loaded_[q] = answers[next++].loaded;
    return loaded_[q];
}

void ReplayAdNetwork::initialise(const std::string& applicationId) {
    if (inner_) inner_->initialise(applicationId);
}

// In a replay the ids are made up here from 1 upwards, and banners and interstitials share the one
// counter, so no two get the same number.
BannerId ReplayAdNetwork::createBanner(const std::string& adUnitId) {
    return inner_ ? inner_->createBanner(adUnitId) : BannerId{nextId_++};
}

void ReplayAdNetwork::loadBanner(BannerId banner) {
    if (inner_) inner_->loadBanner(banner);
}

void ReplayAdNetwork::destroyBanner(BannerId banner) {
    if (inner_) inner_->destroyBanner(banner);
}

InterstitialId ReplayAdNetwork::createInterstitial(const std::string& adUnitId) {
    if (!inner_) {
        interstitials_.push_back(InterstitialId{nextId_++});
        return interstitials_.back();
    }
    const InterstitialId id = inner_->createInterstitial(adUnitId);
    // Subscribed at creation, and per interstitial, because the handler must raise the close for
    // this id. The recorded event carries no id, which is why this path does not go through
    // deliver().
    innerClosed_[id.value] = inner_->onInterstitialClosed(id, [this, id] {
        if (listener_.event) listener_.event({0, Kind::InterstitialClosed, {}, 0.0});
        raiseInterstitialClosed(id);
    });
    return id;
}

void ReplayAdNetwork::loadInterstitial(InterstitialId interstitial) {
    if (inner_) inner_->loadInterstitial(interstitial);
}

bool ReplayAdNetwork::interstitialLoaded(InterstitialId interstitial) const {
    // In a replay the && stops before the null inner_ is used, and answer() ignores the false it
    // is given.
    return answer(Query::Interstitial, inner_ && inner_->interstitialLoaded(interstitial));
}

void ReplayAdNetwork::showInterstitial(InterstitialId interstitial) {
    if (inner_)
        inner_->showInterstitial(interstitial);
    else
        show(AdScreen::FullScreen::Interstitial, Kind::InterstitialClosed);
}

void ReplayAdNetwork::show(AdScreen::FullScreen kind, Kind closedBy) {
    // It shows until the close the run received; a run that stopped before one came shows it to its end.
    const std::uint32_t now = frame_();
    // As an index into frameStarts_ this is the extra last entry, the time the run ended.
    closesAt_ = static_cast<std::uint32_t>(replay_->frames.size());
    for (const ReplayAdEvent& e : replay_->adEvents)
        if (e.kind == closedBy && e.frame >= now) {
            // The first close at or after the current frame is this ad's; later ones belong to ads
            // shown afterwards.
            closesAt_ = e.frame;
            break;
        }
    showing_ = kind;
}

AdScreen ReplayAdNetwork::screen() const {
    if (inner_) return inner_->screen();
    AdScreen out;
    if (showing_ == AdScreen::FullScreen::None) return out;
    const std::size_t last = frameStarts_.size() - 1;
    // Both indexes are clamped to the last entry, so a frame number past the end of the run reads
    // the end time and leaves 0 seconds.
    const std::size_t now = std::min<std::size_t>(frame_(), last);
    out.showing = showing_;
    out.replayed = true;
    out.secondsLeft = std::max(0.0, frameStarts_[std::min<std::size_t>(closesAt_, last)] - frameStarts_[now]);
    out.closeButton = SimulatedAdNetwork::kCloseButton;
    // Rounded up, so 2.3 seconds read as 3 and the caption reaches 0 only when no time is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(out.secondsLeft))) + " s left";
    out.caption = (showing_ == AdScreen::FullScreen::Interstitial ? "Advertisement: " : "Rewarded video: ") + seconds;
    return out;
}

void ReplayAdNetwork::destroyInterstitial(InterstitialId interstitial) {
    if (inner_) {
        // The subscription goes first, while the interstitial it refers to still exists.
        innerClosed_.erase(interstitial.value);
        inner_->destroyInterstitial(interstitial);
        return;
    }
    // Once off the list, the id is no longer told of a recorded close.
    std::erase(interstitials_, interstitial);
}

void ReplayAdNetwork::loadRewardedVideo(const std::string& adUnitId) {
    if (inner_) inner_->loadRewardedVideo(adUnitId);
}

bool ReplayAdNetwork::rewardedVideoLoaded() const {
    return answer(Query::RewardedVideo, inner_ && inner_->rewardedVideoLoaded());
}

void ReplayAdNetwork::showRewardedVideo() {
    if (inner_)
        inner_->showRewardedVideo();
    else
        show(AdScreen::FullScreen::RewardedVideo, Kind::Closed);
}

}  // namespace lv
