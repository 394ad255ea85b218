// The first launch of a run: the ball hangs on its own spring in the starting slingshot; the primary pointer grabs,
// pulls and releases it, and the spring throws it at the tick of greatest speed.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "slingshots/Pull.h"

namespace lv {

class AudioSource;
class Body;
class LineStrip;
class SpringJoint;

class StartingSlingshot : public ComponentOf<StartingSlingshot> {
public:
    // A ray from the back band end towards the ball.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
        Vec3 getPoint(float distance) const { return origin + direction * distance; }
    };

    Body* rb = nullptr;    // the ball's body
    Body* hook = nullptr;  // the starting anchor
    Pull pull{1.0f};       // the band reaches one unit from its anchor
    LineStrip* catapultLineFront = nullptr;
    LineStrip* catapultLineBack = nullptr;
    Ray leftCatapultToProjectile;
    SpringJoint* spring = nullptr;
    float freq = 3.0f;
    AudioSource* Stretch = nullptr;

    void start() override;
    void fixedUpdate() override;
    void remapRefs(const RefMap& m) override { m(rb, hook, catapultLineFront, catapultLineBack, spring, Stretch); }

private:
    void aimBandAtBall();
};

}  // namespace lv
