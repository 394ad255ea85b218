// Choosing and painting a slingshot's two colours.
#include "colours/SlingshotColour.h"

#include "colours/ColourScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

// Draws two differing palette indices when the slingshot is created and paints its parts with
// them. awake() draws the first index, then the second, and calls paint(), which reads just the
// stored indices and so can be called again after they change. secondColourFor settles a clash
// with one wrapping step: 7 and 7 become 7 and 0.
std::int32_t SlingshotColour::secondColourFor(std::int32_t first, std::int32_t secondDraw) {
    return secondDraw == first ? (secondDraw + 1) % ColourScript::slingshotColourCount : secondDraw;
}

void SlingshotColour::awake() {
    Random& random = scene().random();
    slingshotColour = random.rangeInt(0, ColourScript::slingshotColourCount);
    slingshotColour2 = secondColourFor(slingshotColour, random.rangeInt(0, ColourScript::slingshotColourCount));
    paint();
}

void SlingshotColour::paint() {
    const std::size_t painted = 3;
    for (std::size_t k = 0; k < painted; ++k) {
        const Colour c = ColourScript::GetSlingshotColour(k == 0 ? slingshotColour : slingshotColour2);
        // The lists may be shorter than three or hold null entries; those places are passed over.
        if (k < sprites.size() && sprites[k]) sprites[k]->colour = c;
        if (k < lights.size() && lights[k]) lights[k]->colour = c;
    }
    const Colour bright = ColourScript::GetSlingshotColour(slingshotColour);
    const Colour dark = ColourScript::GetDarkSlingshotColour(slingshotColour);
    for (LineStrip* line : lines)
        if (line) line->setGradient(bright, dark);
}

}  // namespace lv
