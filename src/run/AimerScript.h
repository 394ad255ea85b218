// The aimer's display: a glow at the slingshot holding the ball, turned along the pull, from the touch toward the
// slingshot, which is where the ball will fly; the launch arc on the same object draws the path itself.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class SpringJoint;

class AimerScript : public ComponentOf<AimerScript> {
public:
    // Set in the scene: the ball's spring, whose far end is the hook of whichever slingshot holds the ball.
    const SpringJoint* ballSpring = nullptr;

    Vec3 mousePos{0.0f, 0.0f, 0.0f};  // the last held pointer position, in world units

    void start() override;
    void update() override;
};

}  // namespace lv
