// The launch arc preview: while the player holds the pointer, the path a launch of the held ball from the slingshot
// holding it would take, drawn as a line strip; the aimer power-up shows it while the player pulls.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "slingshots/LaunchPath.h"

namespace lv {

class LineStrip;
class SpringJoint;

class LaunchArcRenderer : public ComponentOf<LaunchArcRenderer> {
public:
    // Set in the scene: the ball's spring, whose far end is the anchor of whichever slingshot holds the ball.
    const SpringJoint* ballSpring = nullptr;

    LineStrip* lr = nullptr;          // the line strip of the own object
    float velocity = 13.86f;          // the launch speed of the pull shown: the speed the spring really throws it at
    float maxVelocity = 13.86f;       // the launch speed of a full pull straight down, measured from the ball at creation
    int resolution = 20;              // segments of the arc (21 points)
    float gravity = 0.0f;             // the vertical pull of the world's gravity, read at creation
    float radianAngle = 0.0f;         // angle of the pull's direction, counter-clockwise from +x
    bool goingUp = true;              // an arc (finger below the slingshot) or a straight line (level or above)
    Vec3 direction{};                 // the slingshot minus the held ball, not normalised
    std::int32_t colour = 0;          // the pattern colour index the line is drawn in
    float distanceMultiplier = 1.0f;  // the pull's length, at most 1
    float reach = 0.0f;               // how far to the side the arc comes back down to the slingshot's height (negative: left)

    void awake() override;
    void start() override;
    void update() override;

    void RenderArc();
    // The points of the preview: the arc's 21, or the straight line's 2.
    std::vector<Vec3> CalculateArcArray() const;
    // The point of the arc after the fraction t (0 to 1) of its flight time.
    Vec3 CalculateArcPoint(float t) const;

private:
    LaunchPath::Spring springNow() const;
    Vec2 slingshotPosition() const;

    Vec2 slingshot_;            // where the arc starts from: the anchor that holds the ball
    std::vector<Vec2> flight_;  // the flight at every physics step, its last point at the arc's end height
};

}  // namespace lv
