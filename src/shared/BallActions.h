// What the parts of the game below the run may ask of the ball, without knowing its component.
#pragma once

namespace lv {

class BallActions {
public:
    // The explosion sound, for anything that blows up near the ball: walls, bomb slingshots.
    virtual void BOOM() = 0;

protected:
    ~BallActions() = default;
};

}  // namespace lv
