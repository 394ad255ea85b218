// The palettes behind ColourScript's lookups.
#include "colours/ColourScript.h"

#include <array>
#include <cstddef>

namespace lv {

namespace {

using C = ColourScript;

// Maps stored colour indices to colours, with one palette per use. Each palette getter passes its
// array and the index to pick, which wraps the index, and the dark slingshot colour is derived
// from the bright one. Saved indices are positions in these arrays, so reordering a palette
// changes what an existing preference file shows.
constexpr std::array<Colour32, C::ballColourCount> kBall = {C::Red,        C::Pink,   C::Purple, C::Blue, C::Cyan,
                                                            C::LightGreen, C::Yellow, C::Orange, C::White};
// The ball's nine colours with white first, so a new player's ball is red with a white pattern.
constexpr std::array<Colour32, C::patternColourCount> kPattern = {C::White, C::Red,        C::Pink,   C::Purple, C::Blue,
                                                                  C::Cyan,  C::LightGreen, C::Yellow, C::Orange};
constexpr std::array<Colour32, C::slingshotColourCount> kSlingshot = {C::Red,        C::Pink,   C::Purple, C::Cyan,
                                                                      C::LightGreen, C::Yellow, C::Orange, C::LightBlue};
// Same order as the slingshot palette, with DarkPink and DarkYellow in place of Pink and Yellow.
constexpr std::array<Colour32, C::blockerColourCount> kBlocker = {C::Red,        C::DarkPink,   C::Purple, C::Cyan,
                                                                  C::LightGreen, C::DarkYellow, C::Orange, C::LightBlue};
constexpr std::array<Colour32, C::safetyColourCount> kSafety = {C::White, C::Grey};

template <std::size_t N>
constexpr Colour32 pick(const std::array<Colour32, N>& palette, std::int32_t i) {
    constexpr auto size = static_cast<std::int32_t>(N);
    std::int32_t wrapped = i % size;  // never overflows, even for the lowest int
    // In C++ the remainder takes the sign of i: for the nine ball colours, -1 leaves -1, and
    // adding 9 picks entry 8, White, while 10 gives entry 1, Pink.
    if (wrapped < 0) wrapped += size;
    return palette[static_cast<std::size_t>(wrapped)];
}

// An odd channel loses its fraction: the 241 of Red becomes 120.5 and is stored as 120.
constexpr std::uint8_t half(std::uint8_t channel) {
    return static_cast<std::uint8_t>(channel * 0.5f);
}

}  // namespace

Colour32 ColourScript::GetBallColour(std::int32_t i) {
    return pick(kBall, i);
}
Colour32 ColourScript::GetPatternColour(std::int32_t i) {
    return pick(kPattern, i);
}
Colour32 ColourScript::GetSlingshotColour(std::int32_t i) {
    return pick(kSlingshot, i);
}
Colour32 ColourScript::GetBlockerColour(std::int32_t i) {
    return pick(kBlocker, i);
}
Colour32 ColourScript::GetSafetyColour(std::int32_t i) {
    return pick(kSafety, i);
}

// Alpha is set rather than halved, so the dark colour differs in brightness alone.
Colour32 ColourScript::GetDarkSlingshotColour(std::int32_t i) {
    Colour32 bright = GetSlingshotColour(i);
    return {half(bright.r), half(bright.g), half(bright.b), 255};
}

}  // namespace lv
