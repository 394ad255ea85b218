// The interface's side of each frame: the canvas's scale to the view, the "is the pointer over a widget"
// test, and button presses from the pointer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace lv {

class Button;
class Scene;

class UiSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    Vec2 screenToCanvas(Vec2 screenPx) const;
    Vec2 canvasToScreen(Vec2 canvasPx) const;
    float canvasScale() const;
    // Where the canvas stands on the screen (the scene's screen and safe area).
    CanvasFit canvasFit() const;
    // True when a shown widget that is a raycast target lies under the point.
    bool isOverWidget(Vec2 screenPx) const;
    // Presses and releases buttons from this frame's pointer.
    void processPointer();
    const std::string& lastPressed() const { return lastPressed_; }
    void clear();

private:
    Scene& scene_;
    Button* pressed_ = nullptr;
    std::uint64_t pressedObject_ = 0;
    std::string lastPressed_;
};

}  // namespace lv
