// A blocker: a glowing obstacle standing where a slingshot would, which bursts into particles in its two
// colours when the ball hits it and stops nothing afterwards.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class BlockerScript : public ComponentOf<BlockerScript>, public MetByBall {
public:
    // What the template sets.
    struct Wiring {
        GameObject* ExplosionParticles2 = nullptr;  // the burst's particle template

        template <class V>
        void visit(V& v) {
            v.may(ExplosionParticles2, "ExplosionParticles2");
        }
    };
    Wiring wiring;

    // A blocker stands this much above where the course put it.
    static constexpr float rise = 1.5f;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    // The ball hears the burst.
    void ballHit(BallActions& ball, const Collision& seenByBall) override;
    // The colours drawn at start, as indices into the blocker palette.
    int blockerColour() const { return blockerColour_; }
    int blockerColour2() const { return blockerColour2_; }

private:
    int blockerColour_ = 0;   // the glow: an index into the blocker palette
    int blockerColour2_ = 0;  // the burst's second colour, never the glow's
};

}  // namespace lv
