// Touch and pointer input of one frame. Screen positions are pixels of the game's view, origin top-left,
// y down. Mouse button 1 is the primary pointer and also counts as one touch.
#pragma once
#include <vector>

#include "platform/Controls.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace lv {

struct Touch {
    int id = 0;
    Vec2 position;
};

struct PointerState {
    Vec2 position;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // The pointer is the keyboard's or the pad's pull, not a finger: it lies over no widget and presses none.
    bool steered = false;
};

// What the platform hands the engine at the start of a frame.
struct FrameInput {
    std::vector<Touch> touches;  // fingers down this frame
    PointerState pointer;
    std::vector<ControlEvent> controls;  // keys and pad, in the order they came
    // A full-screen ad had this frame's controls: they change what is held, and act on nothing in the game.
    bool controlsCovered = false;
};

// Builds frame inputs from a finger's down/move/up, as a platform or a scripted player would.
class InputRecorder {
public:
    void down(Vec2 screenPx);
    void move(Vec2 screenPx);
    void up();
    // The input of the next frame; pressed/released flags last for one frame.
    FrameInput next();
    bool isDown() const { return down_; }

private:
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    Vec2 position_;
};

class Input {
public:
    const std::vector<Touch>& touches() const { return frame_.touches; }
    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    // Inside physics ticks the pointer's pressed and released flags also carry a press or release from an
    // earlier frame in which no physics tick ran, so no tap is lost at frame rates above the physics rate.
    const PointerState& pointer() const { return inPhysics_ ? physicsPointer_ : frame_.pointer; }
    const PointerState& framePointer() const { return frame_.pointer; }
    Vec2 screenSize() const { return screenSize_; }
    // What a notch or a home bar covers of the screen, in its pixels: the screens' widgets stay clear of it.
    const ScreenInsets& safeArea() const { return safeArea_; }
    // This frame's key and pad events (none while a full-screen ad has them), and what is held after them.
    const std::vector<ControlEvent>& controlEvents() const { return frame_.controlsCovered ? noControls_ : frame_.controls; }
    const ControlState& controls() const { return controls_; }

    void setFrame(FrameInput f) {
        frame_ = std::move(f);
        controls_.apply(frame_.controls);
    }
    void setPhysicsPointer(const PointerState& p) { physicsPointer_ = p; }
    void setInPhysics(bool on) { inPhysics_ = on; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }
    void setSafeArea(const ScreenInsets& insets) { safeArea_ = insets; }

private:
    FrameInput frame_;
    ControlState controls_;
    static inline const std::vector<ControlEvent> noControls_{};
    PointerState physicsPointer_;
    bool inPhysics_ = false;
    Vec2 screenSize_{540.0f, 960.0f};
    ScreenInsets safeArea_;
};

}  // namespace lv
