// A slingshot that glides sideways across the course at its own speed, turning back at the side edges of the view
// and off walls. Carried only where a template puts it: the course's own sideways slingshots are ObjectSpawner's.
#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

namespace lv {

class Body;

class SlingshotMover : public ComponentOf<SlingshotMover> {
public:
    // The speed factor is drawn from this range, both ends included.
    static constexpr int slowest = 30;
    static constexpr int fastest = 100;
    // A factor of 60 is one unit per second: the glide is as fast on every screen, whatever its frame rate.
    static constexpr float unitsPerSecondPerFactor = 1.0f / 60.0f;
    // It turns back once it is this close to a side edge of the view.
    static constexpr float sideLimit = 1.0f;
    // After a turn at a wall, further wall contacts are ignored this long so it cannot turn straight back.
    static constexpr float turnDelaySeconds = 0.5f;

    struct Wiring {
        bool canMove = true;  // false: held still, and walls do not turn it

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;

    int direction() const { return direction_; }  // +1 to the right, -1 to the left
    bool moving() const { return moving_; }
    int speedFactor() const { return slingshotSpeed_; }
    // Heads this way, as if something had turned it: a slingshot a test sends where it wants.
    void headForTests(int direction) { direction_ = direction; }

    void awake() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;

    // Its glide in world units per second, while it moves.
    float speedPerSecond() const { return static_cast<float>(slingshotSpeed_) * unitsPerSecondPerFactor; }

private:
    Routine MoveDelay();

    Body* slingshotRb_ = nullptr;  // the slingshot's own body, found at its creation
    int direction_ = 1;
    int slingshotSpeed_ = 0;
    bool delay_ = false;
    bool moving_ = false;
};

}  // namespace lv
