// Keeps its object just outside the left or the right edge of the view, level with the camera: the side
// boundaries of the playing field.
#pragma once
#include "platform/Component.h"

namespace lv {

class FollowCamera : public ComponentOf<FollowCamera> {
public:
    // What the scene sets.
    struct Wiring {
        bool left = false;  // the left boundary, or the right one

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;

    // The boundaries stand this far outside the edges, where the static walls have their origins.
    static constexpr float outside = 0.1f;

    void start() override;
    void update() override;
};

}  // namespace lv
