// A blocker: a glowing obstacle standing where a slingshot would, which bursts into particles in its two
// colours when the ball hits it and stops nothing afterwards.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class BlockerScript : public ComponentOf<BlockerScript>, public MetByBall {
public:
    GameObject* ExplosionParticles2 = nullptr;  // setting: the burst's particle template
    int blockerColour = 0;                      // the glow: an index into the blocker palette
    int blockerColour2 = 0;                     // the burst's second colour, never the glow's

    // A blocker stands this much above where the course put it.
    static constexpr float rise = 1.5f;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    // The ball hears the burst.
    void ballHit(BallActions& ball, const Collision& seenByBall) override;
};

}  // namespace lv
