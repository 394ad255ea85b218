// What the two rewarded placements share: their handlers on the one rewarded-video service, each writing its
// line to the debug log, the loads, and the watch-video button's show or refusal. Each placement holds one and
// says what its reward is; the handlers are withdrawn when the placement goes.
#pragma once
#include <functional>
#include <string>

#include "platform/AdNetwork.h"

namespace lv {

enum class AdPlacement { Gems, Continue };

class AudioSource;
class Scene;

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
    bool showing_ = false;
    bool rewarded_ = false;  // this show has paid out
    AdSubscription subscription_;
};

}  // namespace lv
