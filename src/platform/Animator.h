// Animators: named triggers start clips of tweens (scale, alpha, offset, rotation); a clip can call an
// operation when it ends. Clips change only how an object and its children are drawn, never where they are.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InBack, OutElastic, OutBounce };
float applyEase(Ease e, float t);

enum class AnimProperty { Scale, ScaleX, ScaleY, Alpha, OffsetX, OffsetY, Rotation };

struct AnimTrack {
    AnimProperty property = AnimProperty::Scale;
    float from = 1.0f;
    float to = 1.0f;
    float start = 0.0f;  // seconds into the clip
    float duration = 0.3f;
    Ease ease = Ease::OutQuad;
};

class Animator;

struct AnimClip {
    std::vector<AnimTrack> tracks;
    bool loop = false;
    // Called once when a non-looping clip reaches its end (not when another trigger cuts it short).
    std::function<void(Animator&)> onEnd;
    float length() const;
};

class Animator : public ComponentOf<Animator> {
public:
    std::map<std::string, AnimClip, std::less<>> clips;  // by trigger name
    std::string idleClip;                                // looping clip played when no other plays
    bool useUnscaledTime = false;

    // Starts the clip of that name. A trigger without a clip is a fault in the scene: reported in the debug log
    // (and an assert in debug builds), remembered, and it changes nothing.
    void setTrigger(std::string_view name);
    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return !current_.empty(); }
    // The latest triggers, oldest first: between kKeptTriggers and twice as many, however long the object lives.
    const std::vector<std::string>& triggersReceived() const { return received_; }
    static constexpr std::size_t kKeptTriggers = 256;

    // What the clips do to the drawing of the object and its children.
    Vec2 visualScale{1.0f, 1.0f};
    float visualAlpha = 1.0f;
    Vec2 visualOffset;
    float visualRotation = 0.0f;

    void awake() override;

private:
    friend class Scene;
    // Moves the clip on; the scene calls it once a frame.
    void advance(float dt);

    void apply(const AnimClip& clip, float t);
    std::string current_;
    float time_ = 0.0f;
    std::vector<std::string> received_;
};

}  // namespace lv
