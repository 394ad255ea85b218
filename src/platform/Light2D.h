// A 2D light: a soft round glow of a colour around its object, added to what is under it. Drawing state only.
#pragma once
#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class Light2D : public ComponentOf<Light2D> {
public:
    Colour colour = Colour::white();
    float radius = 1.0f;  // world units
    float intensity = 1.0f;
    Vec2 offset;
    int sortingOrder = 0;
    // A light is on while the component is enabled.
};

}  // namespace lv
