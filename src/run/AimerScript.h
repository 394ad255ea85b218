// The aimer's display: an arrow at the slingshot holding the ball, pointing along the pull, from the touch toward
// the slingshot, which is where the ball will fly.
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
