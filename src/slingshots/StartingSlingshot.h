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

    // What the ball's builder sets: the ball, the anchor, the band's two ends and the stretch.
    struct Wiring {
        Body* rb = nullptr;    // the ball's body
        Body* hook = nullptr;  // the starting anchor
        LineStrip* catapultLineFront = nullptr;
        LineStrip* catapultLineBack = nullptr;
        AudioSource* Stretch = nullptr;

        template <class V>
        void visit(V& v) {
            v.need(rb, "rb");
            v.need(hook, "hook");
            v.need(catapultLineFront, "catapultLineFront");
            v.need(catapultLineBack, "catapultLineBack");
            v.may(Stretch, "Stretch");
        }
    };
    Wiring wiring;

    // The spring's frequency while the starting slingshot holds the ball.
    static constexpr float freq = 3.0f;

    void start() override;
    void fixedUpdate() override;

    // The finger's pull on the ball; the band reaches one unit from its anchor.
    const Pull& pull() const { return pull_; }

private:
    void aimBandAtBall();

    Pull pull_{1.0f};
    Ray leftCatapultToProjectile_;
    SpringJoint* spring_ = nullptr;  // the ball's own, found at start
};

}  // namespace lv
