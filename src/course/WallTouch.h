// How a wall meets the ball: a plain wall or a side boundary only knocks, a bouncy wall throws the ball off. Static
// and moving walls and the view's two side boundaries carry it.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class WallTouch : public ComponentOf<WallTouch>, public MetByBall {
public:
    // What the template sets.
    struct Wiring {
        bool bouncy = false;
        // A moving wall's bounce keeps the ball's sideways speed; a static wall's takes all of it first.
        bool keepsSideways = false;

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;

    void ballHit(BallActions& ball, const Collision& seenByBall) override;
};

}  // namespace lv
