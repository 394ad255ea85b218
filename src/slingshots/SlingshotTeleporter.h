// A slingshot that can jump to a random place across the view, keeping its height.
#pragma once
#include "platform/Component.h"

namespace lv {

class SlingshotTeleporter : public ComponentOf<SlingshotTeleporter> {
public:
    // It lands at least this far inside the side edges of the view.
    static constexpr float sideMargin = 0.7f;

    // What the template sets.
    struct Wiring {
        // The slingshot jumps once as it appears, so it never stands where it was put.
        bool teleportOnStart = false;

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;

    void start() override;
    void Teleport();
};

}  // namespace lv
