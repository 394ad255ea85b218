// Removes its object once it has fallen well below the view, so the endless course does not pile up.
#pragma once
#include "platform/Component.h"

namespace lv {

class CleanUp : public ComponentOf<CleanUp> {
public:
    // How far below the bottom edge of the view an object may fall before it goes.
    static constexpr float margin = 5.0f;

    void update() override;
};

}  // namespace lv
