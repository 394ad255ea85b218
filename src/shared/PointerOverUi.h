// What every touch-driven component asks of the pointer before it acts on it: over a widget, and how far it pulls.
#pragma once
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"

namespace lv {

// True when the primary pointer is over a shown interface widget: such a touch belongs to the widget. The
// keyboard's and the pad's pull is never over one: it has no place on the screen of its own.
inline bool IsPointerOverUIObject(const Scene& scene) {
    const PointerState& pointer = scene.input().pointer();
    return !pointer.steered && scene.ui().isOverWidget(pointer.position);
}

// How much further than the finger the dragged ball goes: the settings' pull sensitivity. The keyboard's and the
// pad's pull already says where the ball goes, and is taken as it is.
inline float fingerPullSensitivity(Scene& scene) {
    return scene.input().pointer().steered ? 1.0f : playerSettings(scene).pullSensitivity();
}

}  // namespace lv
