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
    // What the ball's builder sets.
    struct Wiring {
        const SpringJoint* ballSpring = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(ballSpring, "ballSpring");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;

private:
    Vec3 mousePos_{0.0f, 0.0f, 0.0f};  // the last held pointer position, in world units
};

}  // namespace lv
