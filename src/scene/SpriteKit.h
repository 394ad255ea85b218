// The builders the scene's object templates share: a sprite with its shape, size, tint, depth and offset, and the
// object that holds a template's colour-blind marks.
#pragma once
#include "hazards/ColourBlindMarks.h"
#include "platform/Colour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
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

// The object under `owner` that holds its colour-blind mode's marks (add them with addSprite): shown while the mode
// is on, from the moment a copy is spawned.
inline GameObject& addColourBlindMarks(Scene& scene, GameObject& owner) {
    GameObject& marks = scene.createTemplate("Colour-blind Marks", &owner);
    marks.add<ColourBlindMarks>();
    return marks;
}

}  // namespace lv::kit
