// A laser beam's touch: it burns the ball unless the ball's shield takes the burn. The beam stays either way, and
// it burns only while it fires, since its trigger is off between firings.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class BeamTouch : public ComponentOf<BeamTouch>, public MetByBall {
public:
    void ballEntered(BallActions& ball, Shape& area) override;
};

}  // namespace lv
