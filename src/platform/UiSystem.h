// The interface's side of each frame: the canvas's scale to the view, the "is the pointer over a widget"
// test, and button presses from the pointer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

    // The keyboard and the pad on the screens: Tab / Shift-Tab and the d-pad walk a focus ring over the buttons
    // a press could reach now, Enter or A presses the focused one, and the back and pause keys press the
    // frontmost button that answers them. The ring stays hidden until one of these keys is used, and goes again
    // at the next finger or mouse press or pull, so a touch player never sees it.
    void processControls();
    // The focused button while the ring shows, else null.
    Button* focused() const;
    bool focusShown() const { return focusShown_; }
    // For the coming frame: the arrow keys walk the ring as the d-pad does, since there is nothing for them to pull
    // (the run is paused or over).
    void setArrowsWalk(bool on) { arrowsWalk_ = on; }
    // This frame's Escape found no button to go back with (the window may take it as quitting).
    bool backUnanswered() const { return backUnanswered_; }
    // The buttons the ring walks, in reading order: top to bottom, a row left to right. A button counts when a
    // press at its centre reaches it now and it is not faded out.
    std::vector<Button*> focusOrder() const;

private:
    enum class Walk { Next, Previous, Up, Down, Left, Right };
    void fire(Button& b);
    void walk(Walk way);
    bool pressAnswering(std::uint8_t role);
    void focus(const Button* b);

    Scene& scene_;
    Button* pressed_ = nullptr;
    std::uint64_t pressedObject_ = 0;
    std::string lastPressed_;
    std::uint64_t focusedObject_ = 0;
    bool focusShown_ = false;
    bool backUnanswered_ = false;
    bool arrowsWalk_ = false;
};

}  // namespace lv
