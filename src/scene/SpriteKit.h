// The one builder the scene's object templates share: a sprite with its shape, size, tint, depth and offset.
#pragma once
#include "platform/Colour.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace lv::kit {

inline SpriteRenderer& addSprite(GameObject& o, SpriteShape shape, Vec2 size, Colour colour, int order, Vec2 offset = {}) {
    auto& s = o.add<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.colour = colour;
    s.sortingOrder = order;
    s.offset = offset;
    return s;
}

}  // namespace lv::kit
