// Choosing and painting a slingshot's two colours.
#include "colours/SlingshotColour.h"

#include "colours/ColourScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"

namespace lv {

// The remainder wraps the step past the last index: with eight colours, 7 and 7 give 7 and 0,
// while 3 and 5 stay as drawn.
std::int32_t SlingshotColour::secondColourFor(std::int32_t first, std::int32_t secondDraw) {
    return secondDraw == first ? (secondDraw + 1) % ColourScript::slingshotColourCount : secondDraw;
}

void SlingshotColour::awake() {
    Random& random = courseDice(scene(), object());
    // Both draws take the same generator in this order, so swapping them or adding one before them
    // changes which colours a given sequence yields.
    slingshotColour_ = random.rangeInt(0, ColourScript::slingshotColourCount);
    slingshotColour2_ = secondColourFor(slingshotColour_, random.rangeInt(0, ColourScript::slingshotColourCount));
    paint();
}

void SlingshotColour::paint() {
    const std::size_t painted = 3;
    for (std::size_t k = 0; k < painted; ++k) {
        const Colour c = ColourScript::GetSlingshotColour(k == 0 ? slingshotColour_ : slingshotColour2_);
        // Either list may be shorter than three or hold null entries; those are skipped, and
        // anything past the third keeps its colour.
        if (k < wiring.sprites.size() && wiring.sprites[k]) wiring.sprites[k]->colour = c;
        if (k < wiring.lights.size() && wiring.lights[k]) wiring.lights[k]->colour = c;
    }
    const Colour bright = ColourScript::GetSlingshotColour(slingshotColour_);
    const Colour dark = ColourScript::GetDarkSlingshotColour(slingshotColour_);
    for (LineStrip* line : wiring.lines)
        if (line) line->setGradient(bright, dark);
}

}  // namespace lv
