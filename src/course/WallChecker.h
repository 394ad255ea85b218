// The wall probe: a small trigger that follows the ball (or, while it is inside a wall, the pointer) and
// keeps a shared flag saying whether it overlaps a plain wall.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;

class WallChecker : public ComponentOf<WallChecker> {
public:
    void start() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    void onTriggerExit(Shape& other) override;

private:
    GameObject* Ball_ = nullptr;  // the ball, found by the tag "Player" at start
};

}  // namespace lv
