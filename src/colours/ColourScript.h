// The game's fixed named colours and the palettes that turn a stored colour index into a colour.
#pragma once
#include <cstdint>

#include "platform/Colour.h"

namespace lv {

// No instance state: every member is class-wide and nothing changes at run time.
class ColourScript {
public:
    static constexpr Colour32 Red{241, 0, 0, 255};
    static constexpr Colour32 Pink{255, 93, 227, 255};
    static constexpr Colour32 Purple{176, 0, 255, 255};
    static constexpr Colour32 Blue{17, 87, 245, 255};
    static constexpr Colour32 Cyan{1, 249, 250, 255};
    static constexpr Colour32 LightGreen{67, 255, 90, 255};
    static constexpr Colour32 Yellow{253, 255, 0, 255};
    static constexpr Colour32 Orange{255, 157, 0, 255};
    static constexpr Colour32 White{255, 255, 255, 255};
    static constexpr Colour32 LightBlue{17, 216, 245, 255};
    static constexpr Colour32 DarkYellow{194, 198, 222, 255};  // a pale blue-grey despite its name
    static constexpr Colour32 DarkPink{212, 39, 146, 255};
    static constexpr Colour32 Grey{154, 154, 154, 255};

    static constexpr int ballColourCount = 9;
    static constexpr int patternColourCount = 9;
    static constexpr int slingshotColourCount = 8;
    static constexpr int blockerColourCount = 8;
    static constexpr int safetyColourCount = 2;

    // Indices come from the preference file and from the course. One outside a palette is wrapped into it
    // (a non-negative remainder by the palette's size), so any value shows a real colour of that palette and
    // in-range indices are exact.
    static Colour32 GetBallColour(std::int32_t i);
    static Colour32 GetPatternColour(std::int32_t i);
    static Colour32 GetSlingshotColour(std::int32_t i);
    // The slingshot colour at half brightness, each channel truncated, fully opaque.
    static Colour32 GetDarkSlingshotColour(std::int32_t i);
    static Colour32 GetBlockerColour(std::int32_t i);
    static Colour32 GetSafetyColour(std::int32_t i);
};

}  // namespace lv
