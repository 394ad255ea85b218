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
    // What the ball's builder sets.
    struct Wiring {
        const SpringJoint* ballSpring = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(ballSpring, "ballSpring");
        }
    };
    Wiring wiring;

    void awake() override;
    void start() override;
    void update() override;

    void RenderArc();
    // The points of the preview: the arc's 21, or the straight line's 2.
    std::vector<Vec3> CalculateArcArray() const;
    // The point of the arc after the fraction t (0 to 1) of its flight time.
    Vec3 CalculateArcPoint(float t) const;

    // The arc as last shown.
    bool goingUp() const { return goingUp_; }
    float velocity() const { return velocity_; }
    float maxVelocity() const { return maxVelocity_; }
    float distanceMultiplier() const { return distanceMultiplier_; }
    float reach() const { return reach_; }
    std::int32_t colour() const { return colour_; }

private:
    LaunchPath::Spring springNow() const;
    Vec2 slingshotPosition() const;

    Vec2 slingshot_;                   // where the arc starts from: the anchor that holds the ball
    std::vector<Vec2> flight_;         // the flight at every physics step, its last point at the arc's end height
    LineStrip* lr_ = nullptr;          // the line strip of the own object
    float velocity_ = 13.86f;          // the launch speed of the pull shown: the speed the spring really throws it at
    float maxVelocity_ = 13.86f;       // the launch speed of a full pull straight down, measured from the ball at creation
    int resolution_ = 20;              // segments of the arc (21 points)
    float gravity_ = 0.0f;             // the vertical pull of the world's gravity, read at creation
    float radianAngle_ = 0.0f;         // angle of the pull's direction, counter-clockwise from +x
    bool goingUp_ = true;              // an arc (finger below the slingshot) or a straight line (level or above)
    Vec3 direction_{};                 // the slingshot minus the held ball, not normalised
    std::int32_t colour_ = 0;          // the pattern colour index the line is drawn in
    float distanceMultiplier_ = 1.0f;  // the pull's length, at most 1
    float reach_ = 0.0f;               // how far to the side the arc comes back down to the slingshot's height (negative: left)
};

}  // namespace lv
