// A slingshot that can jump to a random place across the view, keeping its height.
#pragma once
#include "platform/Component.h"

namespace lv {

class SlingshotTeleporter : public ComponentOf<SlingshotTeleporter> {
public:
    // It lands at least this far inside the side edges of the view.
    static constexpr float sideMargin = 0.7f;

    // Set in the template: the slingshot jumps once as it appears, so it never stands where it was put.
    bool teleportOnStart = false;

    void start() override;
    void Teleport();
};

}  // namespace lv
