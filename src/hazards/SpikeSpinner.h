// The orbiting spike's arm: it turns at its own speed and sense, carrying its spikes around the slingshot it
// is hung on.
#pragma once
#include "platform/Component.h"

namespace lv {

class SpikeSpinner : public ComponentOf<SpikeSpinner> {
public:
    static constexpr int minSpeed = 70, maxSpeed = 120;  // drawn from [min, max)

    void start() override;
    void fixedUpdate() override;

    // Drawn at start: +1 counter-clockwise, -1 clockwise; degrees per second.
    int direction() const { return direction_; }
    int speed() const { return speed_; }

private:
    int direction_ = 0;
    int speed_ = 0;
};

}  // namespace lv
