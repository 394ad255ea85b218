// The palettes: the colours a stored or drawn index stands for, the dark slingshot shade, and indices that fall
// outside a palette.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

#include "colours/ColourScript.h"

namespace lv {

// Checks the palette lookups of ColourScript through tables of a lookup, an index and the colour
// expected. The first tests fix known colours and how the palettes relate to one another; the last
// feeds in indices outside the palettes, which must wrap round. The tables call the lookups
// through one function pointer type, so palettes of different sizes share the same loop. The
// output operator lets a failed comparison show the colours as numbers.
static std::ostream& operator<<(std::ostream& out, Colour32 c) {
    // The channels are cast to int because a stream prints an 8-bit integer as a character.
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

using C = ColourScript;
using Lookup = Colour32 (*)(std::int32_t);

struct Case {
    const char* name;
    Lookup lookup;
    std::int32_t index;
    Colour32 colour;
};

TEST(ColourScript, LookupsGiveTheColoursTheGameReliesOn) {
    const Case cases[] = {
        // A new player's ball: both stored indices 0.
        {"ball 0", C::GetBallColour, 0, {241, 0, 0, 255}},
        {"pattern 0", C::GetPatternColour, 0, {255, 255, 255, 255}},
        {"ball 8", C::GetBallColour, 8, {255, 255, 255, 255}},
        {"pattern 8", C::GetPatternColour, 8, {255, 157, 0, 255}},
        {"ball 3", C::GetBallColour, 3, {17, 87, 245, 255}},
        {"slingshot 7", C::GetSlingshotColour, 7, {17, 216, 245, 255}},
        {"dark slingshot 0", C::GetDarkSlingshotColour, 0, {120, 0, 0, 255}},
        {"dark slingshot 5", C::GetDarkSlingshotColour, 5, {126, 127, 0, 255}},
        {"dark slingshot 7", C::GetDarkSlingshotColour, 7, {8, 108, 122, 255}},
        {"blocker 1", C::GetBlockerColour, 1, {212, 39, 146, 255}},
        {"blocker 5 (pale blue-grey)", C::GetBlockerColour, 5, {194, 198, 222, 255}},
        {"safety 0", C::GetSafetyColour, 0, {255, 255, 255, 255}},
        {"safety 1", C::GetSafetyColour, 1, {154, 154, 154, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookup(c.index), c.colour) << c.name;
}

// White is entry 8 of the ball palette and entry 0 of the pattern palette, which moves the other
// eight up by one: blue is ball 3 and pattern 4. A stored index therefore means different colours
// in the two palettes.
TEST(ColourScript, PatternPaletteIsTheBallPaletteWithWhiteFirst) {
    EXPECT_EQ(C::GetPatternColour(0), C::GetBallColour(8));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(C::GetPatternColour(i + 1), C::GetBallColour(i)) << i;
}

TEST(ColourScript, BlueAndLightBlueBelongToTheirOwnPalettes) {
    // The size passed in must be the palette's own count. A smaller one would miss entries, and a
    // larger one would only wrap round and look at the first ones again.
    auto holds = [](Lookup lookup, int size, Colour32 colour) {
        for (int i = 0; i < size; ++i)
            if (lookup(i) == colour) return true;
        return false;
    };
    EXPECT_TRUE(holds(C::GetBallColour, C::ballColourCount, C::Blue));
    EXPECT_TRUE(holds(C::GetPatternColour, C::patternColourCount, C::Blue));
    // The two blues divide the palettes: Blue is for balls and patterns, LightBlue for slingshots
    // and blockers. Each is checked for absence as well as presence, so adding one to a palette of
    // the other group fails here.
    EXPECT_FALSE(holds(C::GetSlingshotColour, C::slingshotColourCount, C::Blue));
    EXPECT_FALSE(holds(C::GetBlockerColour, C::blockerColourCount, C::Blue));

    EXPECT_FALSE(holds(C::GetBallColour, C::ballColourCount, C::LightBlue));
    EXPECT_FALSE(holds(C::GetPatternColour, C::patternColourCount, C::LightBlue));
    EXPECT_TRUE(holds(C::GetSlingshotColour, C::slingshotColourCount, C::LightBlue));
    EXPECT_TRUE(holds(C::GetBlockerColour, C::blockerColourCount, C::LightBlue));
}

// Integer division drops the half: 17 becomes 8 and 245 becomes 122. Alpha is not halved but stays
// 255, so the dark shade is as opaque as the bright one.
TEST(ColourScript, DarkSlingshotIsEveryChannelHalvedAndTruncated) {
    for (int i = 0; i < C::slingshotColourCount; ++i) {
        Colour32 bright = C::GetSlingshotColour(i);
        Colour32 dark = C::GetDarkSlingshotColour(i);
        EXPECT_EQ(dark, (Colour32{std::uint8_t(bright.r / 2), std::uint8_t(bright.g / 2), std::uint8_t(bright.b / 2), 255})) << i;
    }
}

// Stored indices come from a file the player can damage: any value must give a real colour of the palette.
TEST(ColourScript, IndicesOutsideAPaletteWrapIntoIt) {
    // The index wraps upwards for negative values too: with 9 ball colours, -1 is entry 8 and -9
    // is entry 0. The % of C++ alone would give -1 for -1, which is no entry. INT_MIN is the
    // hardest case, as its sign cannot be turned round in 32 bits; it divides evenly by the 8
    // slingshot colours and so gives entry 0.
    const Case cases[] = {
        {"ball 9", C::GetBallColour, 9, C::Red},
        {"ball -1", C::GetBallColour, -1, C::White},
        {"ball -9", C::GetBallColour, -9, C::Red},
        {"ball max", C::GetBallColour, INT_MAX, C::Pink},    // 2147483647 = 9 * 238609294 + 1
        {"ball min", C::GetBallColour, INT_MIN, C::Orange},  // -2147483648 = 9 * -238609295 + 7
        {"pattern 10", C::GetPatternColour, 10, C::Red},
        {"slingshot 8", C::GetSlingshotColour, 8, C::Red},
        {"slingshot -1", C::GetSlingshotColour, -1, C::LightBlue},
        {"slingshot min", C::GetSlingshotColour, INT_MIN, C::Red},
        {"dark slingshot 15", C::GetDarkSlingshotColour, 15, {8, 108, 122, 255}},
        {"blocker -3", C::GetBlockerColour, -3, C::DarkYellow},
        {"safety 2", C::GetSafetyColour, 2, C::White},
        {"safety -1", C::GetSafetyColour, -1, C::Grey},
        {"safety max", C::GetSafetyColour, INT_MAX, C::Grey},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookup(c.index), c.colour) << c.name;
}

}  // namespace
}  // namespace lv
