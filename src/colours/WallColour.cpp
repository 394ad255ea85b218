// Wall colours.
#include "colours/WallColour.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"

namespace lv {

std::array<Colour32, WallColour::colourCount> WallColour::mainColours() const {
    return {LightBlue, Red, Yellow, Pink, LightGreen, Orange, Purple, Cyan};
}

// One index reads both lists, so their order pairs the colours: 0 gives light blue with purple, 7
// cyan with red. Reordering one list alone can break the difference.
std::array<Colour32, WallColour::colourCount> WallColour::secondColours() const {
    return {Purple, LightGreen, Pink, Cyan, LightBlue, Yellow, Orange, Red};
}

void WallColour::start() {
    const auto main = mainColours();
    const auto second = secondColours();
    colourChoice_ = courseDice(scene(), object()).rangeInt(0, colourCount);
    const Colour colour = main[static_cast<std::size_t>(colourChoice_)];
    if (auto* sprite = get<SpriteRenderer>()) sprite->colour = colour;
    // This kind stops here: a light on the wall itself or on its first child keeps the colour it
    // had, even when no separate light is set.
    if (wiring.isTriangle2) {
        if (wiring.triangleLight) wiring.triangleLight->colour = colour;
        return;
    }
    if (auto* light = get<Light2D>()) light->colour = colour;
    if (GameObject* first = object().child(0))
        if (auto* childLight = first->getInChildren<Light2D>())
            childLight->colour = second[static_cast<std::size_t>(colourChoice_)];
}

}  // namespace lv
