// Animator clips: tweens of how an object is drawn, started by named triggers.
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace lv {

// Plays one clip at a time by turning elapsed time into drawing values. setTrigger picks the clip
// and applies its first moment, advance moves the time on, and apply passes each track's progress
// through the easing curve here. An empty `current_` means nothing plays, and the next advance
// then starts the idle clip if there is one. Progress is clamped to 0 to 1, but the result may
// leave that range: OutBack gives about 1.09 at 0.5, InBack about -0.09.
float applyEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutElastic: {
            // The ends are returned exactly; at 1 the formula would give about 1.0005 and leave
            // the track just off its target.
            if (t == 0.0f || t == 1.0f) return t;
            const float c4 = (2.0f * kPi) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        // Four parabolas that meet at 1, with low points at 0.75, 0.9375 and 0.984375 after the
        // first: each bounce is shallower than the last.
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1.0f / d1) return n1 * t * t;
            if (t < 2.0f / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

float AnimClip::length() const {
    float l = 0.0f;
    // Tracks overlap, so the latest end counts, not the sum: a start of 0.2 with a duration of 0.3
    // makes at least 0.5.
    for (auto& t : tracks) l = std::max(l, t.start + t.duration);
    return l;
}

void Animator::awake() {
    if (!idleClip.empty() && current_.empty()) setTrigger(idleClip);
}

void Animator::setTrigger(std::string_view name) {
    // Trimming in batches keeps the erase rare: at 512 entries the oldest 256 go, then the new one
    // is added.
    if (received_.size() >= 2 * kKeptTriggers)
        received_.erase(received_.begin(), received_.end() - static_cast<std::ptrdiff_t>(kKeptTriggers));
    received_.emplace_back(name);
    auto it = clips.find(name);
    if (it == clips.end()) {
        // A trigger with no clip is a misspelt or forgotten name in the scene: it would silently do nothing.
        sceneFault(scene().log(), "the animator of \"" + object().name() + "\" has no clip \"" + std::string(name) + "\"");
        return;
    }
    current_ = it->first;
    // Triggering the clip that is already playing restarts it from the beginning.
    time_ = 0.0f;
    apply(it->second, 0.0f);
}

void Animator::apply(const AnimClip& clip, float t) {
    // One slot for each AnimProperty value, indexed by the enum: a new property needs a longer
    // array. Scale and ScaleX have separate slots, so of those two the track listed later wins.
    bool seen[7] = {false, false, false, false, false, false, false};
    for (const auto& tr : clip.tracks) {
        const int idx = static_cast<int>(tr.property);
        // A later track of the same property takes over once it has begun.
        if (seen[idx] && t < tr.start) continue;
        seen[idx] = true;
        // Before its start, the first track of a property shows its `from` value, as negative
        // progress clamps to 0. A zero duration counts as finished, which also avoids dividing by
        // zero.
        const float local = tr.duration > 0 ? (t - tr.start) / tr.duration : 1.0f;
        const float v = tr.from + (tr.to - tr.from) * applyEase(tr.ease, local);
        switch (tr.property) {
            case AnimProperty::Scale:
                visualScale = {v, v};
                break;
            case AnimProperty::ScaleX:
                visualScale.x = v;
                break;
            case AnimProperty::ScaleY:
                visualScale.y = v;
                break;
            case AnimProperty::Alpha:
                visualAlpha = v;
                break;
            case AnimProperty::OffsetX:
                visualOffset.x = v;
                break;
            case AnimProperty::OffsetY:
                visualOffset.y = v;
                break;
            case AnimProperty::Rotation:
                visualRotation = v;
                break;
        }
    }
}

void Animator::advance(float dt) {
    if (current_.empty()) {
        if (!idleClip.empty()) setTrigger(idleClip);
        return;
    }
    auto it = clips.find(current_);
    if (it == clips.end()) {
        current_.clear();
        return;
    }
    const AnimClip& clip = it->second;
    time_ += dt;
    const float len = clip.length();
    if (clip.loop) {
        // The overshoot carries into the next round: 0.6 s in a clip of 0.5 s continues at 0.1 s.
        if (len > 0) time_ = std::fmod(time_, len);
        apply(clip, time_);
        return;
    }
    apply(clip, std::min(time_, len));
    if (time_ >= len) {
        // The drawing keeps the clip's last values.
        current_.clear();
        // `current_` is already empty, so a clip triggered by the handler stays. The copy keeps
        // the function alive if it changes `clips`.
        auto onEnd = clip.onEnd;
        if (onEnd) onEnd(*this);
    }
}

}  // namespace lv
