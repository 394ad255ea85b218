// What the two rewarded placements share: their handlers on the one rewarded-video service, each writing its
// line to the debug log, the loads, and the watch-video button's show or refusal. Each placement holds one and
// says what its reward is; the handlers are withdrawn when the placement goes.
#pragma once
#include <functional>
#include <string>

#include "platform/AdNetwork.h"
#include "platform/Colour.h"

namespace lv {

enum class AdPlacement { Gems, Continue };

class AudioSource;
class Image;
class Label;
class Scene;

// A watch-video button as its placement paints it: its face and caption ready while a video is there to show,
// dimmed while none is, and saying so after a load that found none.
struct WatchButtonLook {
    Image* face = nullptr;
    Label* caption = nullptr;
    Colour ready, waiting;
    static constexpr const char* watch = "WATCH VIDEO";
    static constexpr const char* noVideo = "No video right now";
};

class RewardedVideo {
public:
    explicit RewardedVideo(AdPlacement placement) : placement_(placement) {}
    // A placement copied from a template has started nothing: it registers its own handlers at its start.
    RewardedVideo(const RewardedVideo& other) : placement_(other.placement_) {}
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    // Registers the handlers and loads a video with the placement's own ad-unit id. `reward` runs when this
    // placement's video has been watched to the end.
    void start(Scene& scene, std::function<void()> reward);
    // Shows the loaded video for this placement, or plays `invalidSound` when none has loaded.
    void watch(AudioSource* invalidSound);
    // Each frame: loads again when a retry after a load that found no video is due, and paints the button.
    void update(const WatchButtonLook& button);

    // After a load that found no video the placement tries again after 2 s, then 4, 8... at most a minute apart;
    // a video loaded sets it back to 2 s.
    static constexpr double firstRetrySeconds = 2.0;
    static constexpr double longestRetrySeconds = 60.0;
    enum class Offer { Loading, Ready, NoVideo };
    // Ready while the service holds a video; NoVideo after this placement's load found none, until one loads.
    Offer offer() const;

    // "gems" or "continue", as the flight record names the placement.
    const char* name() const;
    bool started() const { return subscription_.active(); }
    // Between this placement's show and the video's close.
    bool showing() const { return showing_; }

private:
    void load();
    void record(const char* event) const;

    AdPlacement placement_;
    Scene* scene_ = nullptr;
    std::string unit_;
    std::function<void()> reward_;
    int loadsAsked_ = 0;  // loads this placement asked for and has not heard answered
    bool noVideo_ = false;
    double retryAt_ = -1.0;  // real time of the next load after a failed one; below 0: none due
    double retryDelay_ = firstRetrySeconds;
    bool showing_ = false;
    bool rewarded_ = false;  // this show has paid out
    AdSubscription subscription_;
};

}  // namespace lv
