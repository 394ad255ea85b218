// A peak follower drives the gain: it falls within a millisecond when a peak comes and rises back over a fifth of
// a second. The peak that arrives faster than the gain can fall is bent under full scale by a soft knee.
#include "platform/Limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"

namespace lv {

namespace {

const float kAttack = 1.0f - std::exp(-1.0f / (0.001f * kSampleRate));
const float kRelease = std::exp(-1.0f / (0.2f * kSampleRate));
constexpr float kKnee = 0.9f;

// The safety net after the gain: identity below the knee, a tanh bend from it up to full scale.
float bend(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -bent : bent;
}

}  // namespace

void Limiter::process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float level = std::fabs(samples[i]);
        envelope_ = std::max(level, envelope_ * kRelease);
        const float target = envelope_ > kThreshold ? kThreshold / envelope_ : 1.0f;
        // Down quickly, up at the pace the envelope falls (already slow): no pumping on every cycle of a wave.
        gain_ = target < gain_ ? gain_ + (target - gain_) * kAttack : target;
        samples[i] = bend(samples[i] * gain_);
    }
}

}  // namespace lv
