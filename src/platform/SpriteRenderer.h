// A sprite: one of the procedural pictures, tinted, sized and placed within its object. Drawing state only.
#pragma once
#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpriteShape.h"

namespace lv {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteShape shape = SpriteShape::Circle;
    Colour colour = Colour::white();  // tint
    Vec2 size{1.0f, 1.0f};            // drawn size in world units, before the object's scale
    Vec2 offset;                      // within the object
    float rotation = 0.0f;            // degrees, within the object
    float param = 0.0f;               // shape detail: ring thickness, star points, stripe count, corner radius
    int sortingOrder = 0;
    bool visible = true;

    // The drawn bounds in the world.
    Rect bounds() const;
};

}  // namespace lv
