// Marks that tell a hazard or a gem by shape as well as by colour: the sprites of its object, shown while the
// player has the colour-blind mode on and hidden otherwise (the choice can change while they are on the course).
#pragma once
#include "platform/Component.h"

namespace lv {

class ColourBlindMarks : public ComponentOf<ColourBlindMarks> {
public:
    void awake() override;
    void update() override;

private:
    void show(bool on);
    bool shown_ = false;
};

}  // namespace lv
