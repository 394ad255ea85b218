// One pull of a slingshot's band, the same for the starting slingshot and the course slingshots: the finger grabs
// the ball and drags it (never further from the anchor than the band reaches), lets go, and the spring carries
// the ball back past the anchor; the ball is launched at the first physics tick its speed drops, with the
// velocity of the fastest tick before it.
#pragma once
#include <optional>

#include "platform/Math.h"

namespace lv {

class Pull {
public:
    // How far from its anchor the band lets the ball be pulled: a full pull, in world units.
    static constexpr float kBandReach = 1.0f;
    explicit Pull(float reach = kBandReach) : reach_(reach) {}

    // A slingshot takes the ball: nothing is pending, no speed has been seen.
    void begin() {
        pending_ = false;
        fastest_ = {};
    }
    // The finger takes the ball: a launch still pending from an earlier release is called off.
    void grab();
    // Where the dragged ball stands for a finger at `finger`: there, or on the band's reach towards it. A
    // sensitivity above 1 (the player's choice) takes the ball that much further than the finger from the anchor,
    // so a full pull needs a shorter move.
    Vec2 clamp(Vec2 anchor, Vec2 finger, float sensitivity = 1.0f) const;
    // The finger lets go `length` from the anchor: the launch is pending. Nothing, unless the ball is held.
    void release(float length);
    // The ball is let go without a launch (the run stopped, the slingshot blew up).
    void drop() { pressed_ = false; }
    // Each physics tick while `launching()`: the velocity to launch the ball with, at the tick its speed first
    // falls; nothing before.
    std::optional<Vec2> tick(Vec2 velocity);

    bool pressed() const { return pressed_; }  // a finger holds the ball now
    bool grabbed() const { return grabbed_; }  // it has been held at least once
    bool pending() const { return pending_; }  // released, not yet launched
    bool launching() const { return pending_ && grabbed_; }
    float length() const { return length_; }  // how far from its anchor the ball was let go
    float reach() const { return reach_; }

private:
    float reach_;
    bool pressed_ = false;
    bool grabbed_ = false;
    bool pending_ = false;
    float length_ = 0.0f;
    Vec2 fastest_{};
};

}  // namespace lv
