// A wall's colour: one of eight bright tints for its sprite and glow, picked at start, and a different
// colour for the glow of its first child.
#pragma once
#include <array>

#include "platform/Colour.h"
#include "platform/Component.h"

namespace lv {

class Light2D;

class WallColour : public ComponentOf<WallColour> {
public:
    // The wall's own eight colours (not the palettes of the ball, slingshots or blockers).
    static constexpr Colour32 LightBlue{17, 217, 245, 255};
    static constexpr Colour32 Red{241, 0, 0, 255};
    static constexpr Colour32 Yellow{253, 255, 0, 255};
    static constexpr Colour32 Pink{255, 93, 227, 255};
    static constexpr Colour32 LightGreen{67, 255, 90, 255};
    static constexpr Colour32 Orange{255, 157, 0, 255};
    static constexpr Colour32 Purple{176, 0, 255, 255};
    static constexpr Colour32 Cyan{17, 245, 216, 255};

    static constexpr int colourCount = 8;

    // What the scene sets: a glow of its own, a separate light in place of the wall's.
    struct Wiring {
        bool isTriangle2 = false;  // the glow is the separate light below, not the wall's own
        Light2D* triangleLight = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(triangleLight, "triangleLight");
        }
    };
    Wiring wiring;

    // The main list and the second list: at every position the second gives a colour unlike the first.
    std::array<Colour32, colourCount> mainColours() const;
    std::array<Colour32, colourCount> secondColours() const;

    void start() override;
    // The main list's entry drawn at start.
    int colourChoice() const { return colourChoice_; }

private:
    int colourChoice_ = 0;
};

}  // namespace lv
