// The orbiting spike's arm: it turns at its own speed and sense, carrying its spikes around the slingshot it
// is hung on.
#pragma once
#include "platform/Component.h"
#include "shared/Clearable.h"

namespace lv {

class SpikeSpinner : public ComponentOf<SpikeSpinner>, public Clearable {
public:
    static constexpr int minSpeed = 70, maxSpeed = 120;  // drawn from [min, max)

    void start() override;
    void fixedUpdate() override;
    // A continue takes the arm whole, with both its spikes, when they pass near the restart point: an arm spared for
    // its slingshot's sake would turn its spikes into the ball. The net's catch takes its spikes, not the arm.
    ClearRule clearedBy(Clearing clearing) const override {
        return clearing == Clearing::Continue ? ClearRule{ClearReach::ArmsPass, true} : ClearRule{};
    }
    void clearAway() override;

    // Drawn at start: +1 counter-clockwise, -1 clockwise; degrees per second.
    int direction() const { return direction_; }
    int speed() const { return speed_; }

private:
    int direction_ = 0;
    int speed_ = 0;
};

}  // namespace lv
