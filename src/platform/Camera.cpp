// The camera's conversions between screen pixels and world units.
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

// Converts through one scale for both axes, the view's world height over its pixel height, and
// negates y because screen y grows downwards. At size 5 and 1000 pixels, 100 pixels below the
// centre is 1 unit below the camera.
Vec2 Camera::screenToWorldAt(Vec2 s, Vec2 cam, Vec2 screen) const {
    const float unitsPerPixel = screen.y > 0 ? 2.0f * orthographicSize / screen.y : 0.0f;
    return {cam.x + (s.x - screen.x * 0.5f) * unitsPerPixel, cam.y - (s.y - screen.y * 0.5f) * unitsPerPixel};
}

Vec2 Camera::worldToScreenAt(Vec2 w, Vec2 cam, Vec2 screen) const {
    // A size of zero maps every point to the screen's centre.
    const float pixelsPerUnit = orthographicSize > 0 ? screen.y / (2.0f * orthographicSize) : 0.0f;
    return {screen.x * 0.5f + (w.x - cam.x) * pixelsPerUnit, screen.y * 0.5f - (w.y - cam.y) * pixelsPerUnit};
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    return screenToWorldAt(s, object().position().xy(), object().scene().input().screenSize());
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    return worldToScreenAt(w, object().position().xy(), object().scene().input().screenSize());
}

}  // namespace lv
