// A burst of particles flying out from their object and fading; each particle's start colour is a random
// pick between two colours when asked. Drawing state that moves on by itself.
#pragma once
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    // With the player's reduced motion, a burst that plays on awake is softer: this share of its particles, at
    // this share of their speed, and the lights of its object (its flash) this much dimmer.
    static constexpr float kReducedMotionShare = 0.35f;
    static constexpr float kReducedMotionSpeed = 0.6f;
    static constexpr float kReducedMotionFlash = 0.35f;

    Colour startColourA = Colour::white();
    Colour startColourB = Colour::white();
    bool randomBetweenTwo = false;
    int burstCount = 20;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    float speedMin = 1.0f, speedMax = 4.0f;
    float sizeStart = 0.15f, sizeEnd = 0.0f;
    float gravity = 0.0f;  // world units per second squared, downward
    float drag = 1.5f;
    bool glow = true;
    bool playOnAwake = true;
    bool destroyWhenDone = true;
    int sortingOrder = 5;

    void setStartColour(Colour c) {
        startColourA = startColourB = c;
        randomBetweenTwo = false;
    }
    void setStartColourRandomBetween(Colour a, Colour b) {
        startColourA = a;
        startColourB = b;
        randomBetweenTwo = true;
    }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float life;
        Colour colour;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    void emit(int count);
    bool finished() const { return emitted_ && particles_.empty(); }

    void awake() override;

private:
    friend class Scene;
    // Moves and ages the particles; destroys the object once all are gone. The scene calls it once a frame.
    void advance(float dt);

    std::vector<Particle> particles_;
    bool emitted_ = false;
};

}  // namespace lv
