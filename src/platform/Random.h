// The game's one seedable random generator. Integer draws are half-open [a, b); real draws closed [a, b].
// Written out here (not <random>'s distributions) so a seed replays the same on every standard library.
#pragma once
#include <array>
#include <cstdint>

namespace lv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();

    // Uniform integer in [a, b); returns a when b <= a.
    int rangeInt(int a, int b);
    // Uniform real in [a, b], both ends included.
    float rangeFloat(float a, float b);
    // Uniform real in [0, 1].
    float value();

    // The generator's whole state: a replay starts its run from the state the recorded run started from.
    using State = std::array<std::uint64_t, 2>;
    State state() const { return {state_[0], state_[1]}; }
    void restore(const State& s) {
        state_[0] = s[0];
        state_[1] = s[1];
    }

private:
    std::uint64_t state_[2] = {0, 0};
};

}  // namespace lv
