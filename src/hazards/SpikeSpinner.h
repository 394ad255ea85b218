// The orbiting spike's arm: it turns at its own speed and sense, carrying its spikes around the slingshot it
// is hung on.
#pragma once
#include "platform/Component.h"

namespace lv {

class SpikeSpinner : public ComponentOf<SpikeSpinner> {
public:
    int direction = 0;  // +1 counter-clockwise, -1 clockwise
    int speed = 0;      // degrees per second

    static constexpr int minSpeed = 70, maxSpeed = 120;  // drawn from [min, max)

    void start() override;
    void fixedUpdate() override;
};

}  // namespace lv
