// The keyboard's and the pad's pull: a finger the game sees where the arrow keys or the left stick put the ball, so
// the ball is grabbed, pulled, let go, caught and scored by the very rules a finger meets, arc and aimer included.
#pragma once
#include "platform/Controls.h"
#include "platform/Input.h"

namespace lv {

class Scene;

class ControlFinger {
public:
    // The arrow keys move the pull this far each second, a fraction of a full pull (a fifth as fast with Shift
    // held, for fine aim); the pull never goes past a full pull.
    static constexpr float kKeyPullPerSecond = 1.25f;
    static constexpr float kFineAimShare = 0.2f;
    // A stick pushed less than this far is at rest; past it the pull grows from nothing to full at the rim.
    static constexpr float kStickDeadZone = 0.2f;

    // Folds this frame's key and pad events in and, while they pull, puts the steered finger into `input`: first
    // among its touches, and as the pointer. Call it before the frame, with the frame's unscaled time.
    void steer(Scene& scene, FrameInput& input, float dt);

    // The pull the controls ask for, as a fraction of a full pull (x right, y up), and whether they hold the ball.
    Vec2 pull() const { return pull_; }
    bool pulling() const { return keys_ || stick_; }
    // The finger still has to be lifted next frame (it was let go in the frame it came down, or tapped).
    bool lifting() const { return liftNext_; }

private:
    void letGo();

    ControlState held_;
    Vec2 cursor_{};  // where the arrow keys have put the pull
    Vec2 pull_{};
    bool keys_ = false;           // an arrow key took the ball, until it is let go
    bool stick_ = false;          // the stick took the ball, until it is let go
    bool stickRested_ = true;     // the stick has been at rest since the last let go: it may take the ball again
    bool downThisFrame_ = false;  // a let go in the frame the finger came down lifts it in the next
    bool liftNext_ = false;
    InputRecorder finger_;
};

}  // namespace lv
