// What a wall does to the ball.
#include "course/WallTouch.h"

#include "platform/Physics.h"
#include "shared/BallActions.h"

namespace lv {

void WallTouch::ballHit(BallActions& ball, const Collision& seenByBall) {
    if (!wiring.bouncy) {
        ball.knock();
        return;
    }
    // A bouncy wall counts the bounce itself (its wall script) and explodes after enough of them.
    const Vec2 normal = seenByBall.contacts.empty() ? Vec2{} : seenByBall.contacts[0].normal;
    ball.bounceOff(normal, wiring.keepsSideways);
}

}  // namespace lv
