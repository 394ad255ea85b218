// The test every touch-driven component makes before it acts on the pointer.
#pragma once
#include "platform/Scene.h"

namespace lv {

// True when the primary pointer is over a shown interface widget: such a touch belongs to the widget.
inline bool IsPointerOverUIObject(const Scene& scene) {
    return scene.ui().isOverWidget(scene.input().pointer().position);
}

}  // namespace lv
