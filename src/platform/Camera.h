// The orthographic main camera: what part of the world the view shows, and conversions between screen
// positions (pixels of the game's view, origin top-left, y down) and the world.
#pragma once
#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5.0f;  // half the view's height in world units
    Colour background{0.02f, 0.02f, 0.06f, 1.0f};

    Vec2 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorldAt(Vec2 screenPx, Vec2 cameraPos, Vec2 screenSize) const;
    Vec2 worldToScreenAt(Vec2 world, Vec2 cameraPos, Vec2 screenSize) const;

private:
    // Engine bookkeeping for drawing between physics steps, kept by the scene and read by the object.
    friend class Scene;
    friend class GameObject;
    Vec3 previousPosition;
    bool hasPrevious = false;
};

}  // namespace lv
