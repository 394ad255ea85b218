// A moving wall: it slides sideways across the whole view, leaves it on one side and comes straight back
// in from the other; a bouncy one explodes once the ball has bounced off it five times.
#pragma once
#include "course/WallWiring.h"
#include "platform/Component.h"
#include "shared/Clearable.h"

namespace lv {

class Animator;
class Body;
class GameObject;

class MovingWallScript : public ComponentOf<MovingWallScript>, public Clearable {
public:
    WallWiring wiring;

    int bounces() const { return bounces_; }      // the ball's bounces on a bouncy moving wall
    int speed() const { return speed_; }          // per physics step: the wall moves speed x step length units a second
    int direction() const { return direction_; }  // +1 moving right, -1 moving left
    float halfWidth() const { return size_; }     // half the wall's drawn width
    // Slides this way at this speed instead of the start's draw: a wall a test stands or sends where it wants.
    void slideForTests(int direction, int speed) {
        direction_ = direction;
        speed_ = speed;
    }

    static constexpr int bounceLimit = 4;
    // A moving wall keeps at least this far above or below every slingshot it is spawned near.
    static constexpr float slingshotClearance = 1.5f;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    void Explode();
    // A moving wall crosses the whole view: both clearings burst one whose height is near their point's.
    ClearRule clearedBy(Clearing) const override { return {ClearReach::Crossing, false}; }
    void clearAway() override { Explode(); }

private:
    Body* rb_ = nullptr;  // its own, found at start
    int direction_ = 0;   // +1 moving right, -1 moving left
    int bounces_ = 0;
    int speed_ = 0;
    bool exploded_ = false;
    float size_ = 0.0f;  // half the wall's drawn width
};

}  // namespace lv
