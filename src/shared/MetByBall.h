// What an object the ball can meet does to it. An object answers through one component that is also a MetByBall
// (a gem, a pick-up, a spike, a beam, a wall, a blocker, a catcher); the ball's contacts hand it the ball's actions
// and ask nothing else. An object without one does nothing to the ball.
#pragma once

namespace lv {

class BallActions;
class Shape;
struct Collision;

class MetByBall {
public:
    // The ball has entered `area`, a trigger of this object.
    virtual void ballEntered(BallActions&, Shape& /*area*/) {}
    // The ball has hit this object's solid shape; the contacts' normals point at the ball.
    virtual void ballHit(BallActions&, const Collision& /*seenByBall*/) {}

protected:
    ~MetByBall() = default;
};

}  // namespace lv
