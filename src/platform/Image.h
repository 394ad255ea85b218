// A picture on the canvas: one of the procedural shapes, tinted, filling its rectangle.
#pragma once
#include "platform/Colour.h"
#include "platform/SpriteShape.h"
#include "platform/Widget.h"

namespace lv {

class Image : public ComponentOf<Image, Widget> {
public:
    SpriteShape picture = SpriteShape::RoundedBox;
    Colour colour = Colour::white();
    float param = 0.0f;  // as for sprites: corner radius, ring thickness ...
};

}  // namespace lv
