// The free spike: it removes itself when it was spawned next to a slingshot or level with a wall, then slides
// from side to side across the view, turning at walls and at the sides, until it touches a slingshot or a
// blocker. A spike that has killed the ball carries it and stays where it is.
#pragma once
#include "platform/Component.h"

namespace lv {

class Body;
class Shape;

class SpikeScript : public ComponentOf<SpikeScript> {
public:
    bool moving() const { return moving_; }       // true from the start step on: the spike slides while it is true
    int direction() const { return direction_; }  // +1 moving right, -1 moving left
    int speed() const { return speed_; }
    // Slides this way at this speed instead of the start's draw: a spike a test sends where it wants.
    void slideForTests(int direction, int speed) {
        direction_ = direction;
        speed_ = speed;
    }

    static constexpr int minSpeed = 30, maxSpeed = 101;  // drawn from [min, max)
    // A spike spawned closer than this to a slingshot, or this close or closer in height to a wall, goes.
    static constexpr float slingshotClearance = 1.0f;
    static constexpr float wallClearance = 1.0f;
    // The spike turns back once it is this close to a side edge of the view.
    static constexpr float sideLimit = 0.5f;
    static constexpr float turnDelaySeconds = 0.5f;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Shape& other) override;
    void onTriggerStay(Shape& other) override;

    // The dead ball sticks to the spike that killed it.
    bool carriesBall() const;

private:
    Routine MoveDelay();
    // Shifts a spike that has not started yet out of a wall's or a laser's area.
    void nudge(const Shape& area);

    bool moving_ = false;
    Body* rb_ = nullptr;
    int direction_ = 0;
    int speed_ = 0;
    bool delay_ = false;  // a wall has just turned the spike: no wall turns it again meanwhile
};

}  // namespace lv
