// The test every touch-driven component makes before it acts on the pointer.
#pragma once
#include "platform/Scene.h"

namespace lv {

// True when the primary pointer is over a shown interface widget: such a touch belongs to the widget. The
// keyboard's and the pad's pull is never over one: it has no place on the screen of its own.
inline bool IsPointerOverUIObject(const Scene& scene) {
    const PointerState& pointer = scene.input().pointer();
    return !pointer.steered && scene.ui().isOverWidget(pointer.position);
}

}  // namespace lv
