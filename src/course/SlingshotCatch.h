// A course slingshot's catch: a ball not held already enters it and is held; every catch but the first of a run
// (and the first after each stop) scores, and a moving slingshot stops once such a catch holds the ball.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class SlingshotCatch : public ComponentOf<SlingshotCatch>, public MetByBall {
public:
    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
