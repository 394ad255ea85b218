// What the things the ball meets, and the parts of the game below the run, may do to the ball without knowing its
// components: each action is one whole reaction of the ball (its score, its sounds, its death), so whatever is met
// says which one it causes and the ball never asks what it has met.
#pragma once
#include "platform/Math.h"
#include "shared/PowerUp.h"

namespace lv {

class GameObject;
class Shape;

class BallActions {
public:
    // The explosion sound, for anything that blows up near the ball: walls, bomb slingshots, blockers.
    virtual void BOOM() = 0;

    // How a course slingshot's catch went: refused (a slingshot already holds the ball), taken without a score
    // (the first catch of a run and the first after each stop), or taken and scored.
    enum class Catch { Refused, Unscored, Scored };
    // The catches; `area` is the catcher's trigger, which is switched off so it can never catch again.
    virtual Catch catchBySlingshot(GameObject& slingshot, Shape& area) = 0;
    // The shop's catch opens the shop and places `exitSlingshot` above the ball (a course slingshot when null).
    virtual void catchByShop(GameObject& shop, Shape& area, const GameObject* exitSlingshot) = 0;
    // The net catches only a falling ball, and places a course slingshot above it.
    virtual void catchByNet(GameObject& net, Shape& area) = 0;

    // Pick-ups: gems worth `worth` each (doubled while the double runs), and a power-up.
    virtual void takeGems(int worth, const GameObject& gem) = 0;
    virtual void takePowerUp(PowerUp kind, const GameObject& pickUp) = 0;

    // A hazard's touch. First its shield: true when a shield took the touch (it is gone, with its pop and a shake).
    virtual bool shieldTakes() = 0;
    // Otherwise the deaths: stuck to a spike and carried along with it, or burnt by a beam and thrown up.
    virtual void dieStuckTo(GameObject& spike) = 0;
    virtual void dieBurnt(const GameObject& beam) = 0;

    // Walls: a bouncy one throws the ball off along `normal` (the contact's, pointing at the ball), keeping its
    // sideways speed when asked; a plain one only sounds.
    virtual void bounceOff(Vec2 normal, bool keepSideways) = 0;
    virtual void knock() = 0;

protected:
    ~BallActions() = default;
};

}  // namespace lv
