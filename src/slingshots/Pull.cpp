// The pull's grab, drag, release and launch.
#include "slingshots/Pull.h"

namespace lv {

void Pull::grab() {
    grabbed_ = pressed_ = true;
    pending_ = false;
}

Vec2 Pull::clamp(Vec2 anchor, Vec2 finger, float sensitivity) const {
    if (sensitivity != 1.0f) finger = anchor + (finger - anchor) * sensitivity;
    if (distance(anchor, finger) > reach_) return anchor + (finger - anchor).normalized() * reach_;
    return finger;
}

void Pull::release(float length) {
    // A frame of several physics ticks reports its release to each of them: only the first lets go, where the
    // finger left the ball.
    if (!pressed_) return;
    length_ = length;
    pressed_ = false;
    pending_ = true;
}

std::optional<Vec2> Pull::tick(Vec2 velocity) {
    if (!launching()) return std::nullopt;
    std::optional<Vec2> launch;
    if (velocity.length() < fastest_.length()) launch = fastest_;
    fastest_ = velocity;
    return launch;
}

}  // namespace lv
