// The launch as the physics engine makes it: a ball let go on a slingshot's spring, thrown at the tick of its
// greatest speed, then flying free, one physics step at a time.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/Time.h"

namespace lv {

struct LaunchPath {
    // The slingshot's spring and the ball, as the physics world will step them.
    struct Spring {
        Vec2 anchor;
        Vec2 gravity;          // the world's gravity times the ball's scale
        float omega = 0.0f;    // the spring's angular frequency, 2 pi times its oscillations per second
        float zeta = 0.0f;     // its damping ratio
        float damping = 0.0f;  // the ball body's linear damping
        float step = kPhysicsStep;
    };

    bool launched = false;
    Vec2 position;  // where the ball is when the slingshot lets it go
    Vec2 velocity;  // and the velocity it keeps
    int releaseTicks = 0;

    // A ball let go at `pulled`: the spring pulls it back until the first tick on which its speed falls, and the
    // ball keeps the tick before's velocity, exactly as the slingshots launch it.
    static LaunchPath release(const Spring& spring, Vec2 pulled);

    // The ball's position at every physics step of the flight, from the launch on, until it has risen and come back
    // down below `floorY` (the first position below it is the last one), or for at most `maxTicks` steps.
    std::vector<Vec2> flight(const Spring& spring, float floorY, int maxTicks) const;
};

}  // namespace lv
