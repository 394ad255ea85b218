// The soft limiter on the mix: when several loud sounds meet, the whole mix is turned down smoothly for a moment
// instead of each wave being cut off at full scale, which crackles. Sounds below its threshold pass untouched.
#pragma once

namespace lv {

class Limiter {
public:
    // Levels up to this pass unchanged; louder peaks are turned down towards it.
    static constexpr float kThreshold = 0.8f;

    // Limits `frames` samples in place; the result always lies within [-1, 1].
    void process(float* samples, int frames);
    // The gain applied to the last sample: 1 when nothing is being limited.
    float gain() const { return gain_; }

private:
    float envelope_ = 0.0f;  // the recent peak level, falling slowly after a loud moment
    float gain_ = 1.0f;
};

}  // namespace lv
