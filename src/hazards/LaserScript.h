// A laser: it stands at the left or the right side of the view, and its zap is heard only while the laser is
// in the view or a little above it.
#pragma once
#include "platform/Component.h"
#include "shared/SideFacing.h"

namespace lv {

class AudioSource;

// Sits on a child of the laser; the child's parent is the laser object that gets placed.
class LaserScript : public ComponentOf<LaserScript>, public SideFacing {
public:
    // The laser's origin stands this far outside the side edge of the view.
    static constexpr float outside = 0.1f;
    // A laser further than this above the top of the view is not heard; one below the view is not either.
    static constexpr float heardAbove = 8.0f;

    void start() override;

    // Played by the beam each time it fires.
    void playSound();
    // +1: at the left side, pointing right; -1: at the right side, mirrored, pointing left; 0 before its start.
    int facing() const override { return direction_; }
    // For a laser stood at a side by hand, without its start.
    void face(int side) { direction_ = side; }

private:
    AudioSource* laserSound_ = nullptr;  // the object's own sound, fetched at start
    int direction_ = 0;
};

}  // namespace lv
