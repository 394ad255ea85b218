// Particles: emitted with the looks-only random generator, slowed by drag, pulled by gravity, gone at the end
// of their life.
#include "platform/ParticleEffect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Light2D.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"

namespace lv {

void ParticleEffect::awake() {
    if (!playOnAwake) return;
    if (!playerSettings(scene()).reducedMotion()) {
        emit(burstCount);
        return;
    }
    // Reduced motion: a burst of fewer, slower particles, and the flash at its heart dimmed.
    speedMin *= kReducedMotionSpeed;
    speedMax *= kReducedMotionSpeed;
    for (Light2D* flash : object().getAll<Light2D>()) flash->intensity *= kReducedMotionFlash;
    emit(std::max(1, static_cast<int>(static_cast<float>(burstCount) * kReducedMotionShare + 0.5f)));
}

void ParticleEffect::emit(int count) {
    Random& rnd = scene().fxRandom();
    const Vec2 origin = object().position().xy();
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = rnd.rangeFloat(0.0f, 360.0f);
        const float speed = rnd.rangeFloat(speedMin, speedMax);
        p.position = origin;
        p.velocity = rotate(Vec2{speed, 0.0f}, angle);
        p.age = 0.0f;
        p.life = rnd.rangeFloat(lifetimeMin, lifetimeMax);
        p.colour = randomBetweenTwo ? lerp(startColourA, startColourB, rnd.value()) : startColourA;
        particles_.push_back(p);
    }
    // Set even for a count of 0, so an empty burst still finishes.
    emitted_ = true;
}

void ParticleEffect::advance(float dt) {
    // Clamped at 0 so a long frame stops a particle rather than reversing it: drag 1.5 with dt 1
    // would give -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (destroyWhenDone && finished()) scene().destroy(object());
}

}  // namespace lv
