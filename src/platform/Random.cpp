// xoroshiro128+ seeded through splitmix64: small, fast and the same on every platform.
#include "platform/Random.h"

namespace lv {

namespace {
// Advances x in place, so successive calls with the same variable give successive words of the
// seed's sequence.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must stay within 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    state_[0] = splitmix(x);
    state_[1] = splitmix(x);
    // An all-zero state would step to itself and yield 0 forever.
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

std::uint32_t Random::nextU32() {
    std::uint64_t s0 = state_[0];
    std::uint64_t s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = rotl(s1, 37);
    // The high half is kept because the lowest bits of a xoroshiro128+ sum are its weakest.
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::rangeInt(int a, int b) {
    if (b <= a) return a;
    // Subtracted in 64 bits, since b - a can overflow an int.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    // With span 3, limit is 4294967294, leaving 4294967295 accepted draws, exactly 1431655765 per
    // remainder.
    std::uint32_t r;
    do {
        r = nextU32();
    } while (r > limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + r % span);
}

float Random::value() {
    return static_cast<float>(static_cast<double>(nextU32()) / 4294967295.0);
}

float Random::rangeFloat(float a, float b) {
    // Dividing by the largest draw lets t reach exactly 1, and so b.
    double t = static_cast<double>(nextU32()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

}  // namespace lv
