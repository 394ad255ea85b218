// A static wall: it snaps to the left or the right side of the view, and a bouncy one explodes once the
// ball has bounced off it five times.
#pragma once
#include "course/WallWiring.h"
#include "platform/Component.h"
#include "shared/Clearable.h"
#include "shared/SideFacing.h"

namespace lv {

class Animator;
class GameObject;

class WallScript : public ComponentOf<WallScript>, public SideFacing, public Clearable {
public:
    WallWiring wiring;

    // A wall takes this many bounces; the next frame tick after one more it explodes.
    static constexpr int bounceLimit = 4;
    // The wall's origin stands this far outside the side edge of the view.
    static constexpr float outside = 0.1f;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    // Bursts into particles with a bang and a shake, and goes at the end of the frame.
    void Explode();
    // +1: at the left side, pointing right; -1: at the right side, mirrored, pointing left.
    int facing() const override { return direction_; }
    // Faces `side` without the start's draw: a wall a test stands where it wants.
    void face(int side) { direction_ = side; }
    int bounces() const { return bounces_; }  // the ball's bounces on a bouncy wall
    // Both clearings burst the static walls near their point.
    ClearRule clearedBy(Clearing) const override { return {ClearReach::Wall, false}; }
    void clearAway() override { Explode(); }

private:
    int direction_ = 0;
    int bounces_ = 0;
    bool exploded_ = false;
};

}  // namespace lv
