// Keeps a power-up pick-up out of walls and lasers: while it overlaps one of their clearance areas it steps
// sideways, toward the open side, on every physics step, but never out of the view.
#pragma once
#include "platform/Component.h"

namespace lv {

class ItemScript : public ComponentOf<ItemScript> {
public:
    // How far one step moves the pick-up, in units of the wall's or laser's direction.
    static constexpr float checkerStepMin = 0.5f, checkerStepMax = 1.5f;  // the area hugging a wall: a random step
    static constexpr float checker2Step = 0.5f;                           // the area around a wall
    static constexpr float checker3Step = 0.5f;                           // the area around a laser's gun

    void onTriggerEnter(Shape& other) override { stepAway(other); }
    void onTriggerStay(Shape& other) override { stepAway(other); }

    // +1 for a wall or laser standing at the left side (its open side is to the right), -1 at the right side, 0 for
    // one that has not taken its side yet.
    static int directionOf(const GameObject& area);

private:
    void stepAway(Shape& other);

    bool checkWalls_ = true;
};

}  // namespace lv
