// Keeps the shield's ring upright whatever the ball's spin.
#pragma once
#include "platform/Component.h"

namespace lv {

class ShieldScript : public ComponentOf<ShieldScript> {
public:
    void update() override;
};

}  // namespace lv
