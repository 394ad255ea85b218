// The burst templates of the game: the catch spark, the wall and slingshot explosions, the blocker's burst and
// the ball's own bursts are all one particle effect with its own count, life, speed, size and fall.
#pragma once
#include <string>

#include "platform/Colour.h"
#include "platform/Scene.h"

namespace lv {

// How a burst looks. What a burst leaves out keeps the particle effect's own value, so the defaults here are
// the same as a fresh ParticleEffect's.
struct BurstLook {
    int count = 20;
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float speedMin = 1.0f, speedMax = 4.0f;
    float sizeStart = 0.15f, sizeEnd = 0.0f;
    float gravity = 0.0f;  // world units per second squared, downward
    float drag = 1.5f;
};

// A template holding one burst of that look, in the effect's own colour (white unless the spawner tints it).
GameObject& makeBurstTemplate(Scene& scene, std::string name, const BurstLook& look);
// The same, each particle taking a colour at random between a and b.
GameObject& makeBurstTemplate(Scene& scene, std::string name, const BurstLook& look, Colour a, Colour b);

}  // namespace lv
