// The ball on its spring and in flight, as the autoplayer imagines it to try a pull before making it.
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "app/FlightWorld.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace lv {

// What came of one imagined pull.
struct Flight {
    bool caught = false;
    bool launched = false;
    std::uint64_t target = 0;
    float targetY = 0.0f;
    float time = 0.0f;
    int gems = 0;
    int pickups = 0;
    float closest = std::numeric_limits<float>::max();  // nearest approach to the slingshot aimed at
};

// The ball on its spring and in flight, integrated as the physics engine does it: velocity first (gravity, the
// spring's force, then the body's damping), then position, one fixed step at a time.
struct LaunchModel {
    // How far ahead a flight is followed, in seconds.
    static constexpr float kFlightSeconds = 4.0f;
    // A catch counts only this far into the trigger: the flight in the head is a little off the real one, so a
    // careful player aims for the middle of the ring, not its edge.
    static constexpr float kCatchDepth = 0.3f;

    Vec2 anchor;
    Vec2 gravity;  // the world's gravity times the ball's scale
    float omega = 0.0f;
    float zeta = 0.0f;
    float damping = 0.0f;  // the body's linear damping
    float ballRadius = 0.25f;
    float step = kPhysicsStep;

    // The flight of a ball pulled to `pulled` and let go `lead` seconds from now, through the shapes seen;
    // `aimAt` is the slingshot to note the nearest approach to.
    Flight fly(const FlightWorld& world, Vec2 pulled, float lead, Vec2 aimAt) const;
    // The world to fly through when the ball is let go `lead` seconds from now: it covers every time a flight
    // can reach.
    FlightWorld worldFor(std::vector<SeenShape> things, float lead) const;

    bool operator==(const LaunchModel&) const = default;
};

}  // namespace lv
