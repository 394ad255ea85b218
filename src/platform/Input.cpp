// Turning a finger's down, move and up into the frame inputs the engine reads.
#include "platform/Input.h"

namespace lv {

void InputRecorder::down(Vec2 p) {
    if (!down_) {
        down_ = true;
        pressed_ = true;
    }
    position_ = p;
}

void InputRecorder::move(Vec2 p) {
    position_ = p;
}

void InputRecorder::up() {
    if (down_) {
        down_ = false;
        released_ = true;
    }
}

FrameInput InputRecorder::next() {
    FrameInput f;
    if (down_) f.touches.push_back(Touch{0, position_});
    f.pointer.position = position_;
    f.pointer.held = down_;
    f.pointer.pressedThisFrame = pressed_;
    f.pointer.releasedThisFrame = released_;
    pressed_ = false;
    released_ = false;
    return f;
}

}  // namespace lv
