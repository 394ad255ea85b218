// A slingshot's two colours from the slingshot palette, drawn and painted when the slingshot is created.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace lv {

class Light2D;
class SpriteRenderer;
class LineStrip;

class SlingshotColour : public ComponentOf<SlingshotColour> {
public:
    // What the scene sets: entry 0 of `sprites` and `lights` takes the first colour, entries 1 and 2 the second.
    struct Wiring {
        std::vector<Light2D*> lights;
        std::vector<SpriteRenderer*> sprites;
        std::vector<LineStrip*> lines;  // every band line fades from the first colour to its dark version

        template <class V>
        void visit(V& v) {
            v.may(lights, "lights");
            v.may(sprites, "sprites");
            v.may(lines, "lines");
        }
    };
    Wiring wiring;

    void awake() override;

    // The second colour from its draw: a clash with the first moves it one step on, so the two always differ.
    static std::int32_t secondColourFor(std::int32_t first, std::int32_t secondDraw);
    // Paints the sprites, lights and lines with the two colours already chosen.
    void paint();
    // The two colours drawn, as indices into the slingshot palette.
    std::int32_t slingshotColour() const { return slingshotColour_; }
    std::int32_t slingshotColour2() const { return slingshotColour2_; }

private:
    std::int32_t slingshotColour_ = 0;
    std::int32_t slingshotColour2_ = 0;
};

}  // namespace lv
