// Drawing state that moves on by itself: trails age, particles fly; and the camera's conversions.
#include "platform/Drawables.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

// Computes sprite bounds, ages trails and particles by the time step passed in, and converts
// between screen pixels and world units. Trails and particles store world positions taken from
// their object, so what is already laid down stays put when the object moves on. The camera
// conversions with At take the camera position and screen size as arguments; the short forms fill
// in the current ones.
Rect SpriteRenderer::bounds() const {
    const Pose pose = object().worldPose();
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};
    // Starts inside out, so the first corner sets all four sides.
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        Vec2 p = pose.apply(offset + rotate(corner, rotation));
        r.min.x = std::min(r.min.x, p.x);
        r.min.y = std::min(r.min.y, p.y);
        r.max.x = std::max(r.max.x, p.x);
        r.max.y = std::max(r.max.y, p.y);
    }
    return r;
}

void Trail::advance(float dt) {
    for (auto& p : points_) p.age += dt;
    if (lifetime <= 0.0f) {
        points_.clear();
        return;
    }
    while (!points_.empty() && points_.front().age > lifetime) points_.pop_front();
    const Vec2 here = object().position().xy();
    // A new point is laid only after moving more than 0.02 units. Until then the newest point is
    // kept at age zero, so the trail of a resting object shrinks to that point.
    if (points_.empty() || distance(points_.back().position, here) > 0.02f)
        points_.push_back({here, 0.0f});
    else
        points_.back().age = 0.0f;
    // At most one point is added per call, so dropping one keeps the limit of 256.
    if (points_.size() > 256) points_.pop_front();
}

void ParticleEffect::awake() {
    if (playOnAwake) emit(burstCount);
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
    emitted_ = true;
}

void ParticleEffect::advance(float dt) {
    // Drag 5 over 0.1 s keeps half the velocity. Without the clamp, a long step would turn
    // particles around.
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

Vec2 Camera::screenToWorldAt(Vec2 s, Vec2 cam, Vec2 screen) const {
    // Half the screen height spans orthographicSize: at size 5 and 1000 pixels, one pixel is 0.01
    // units. A screen of zero height gives the camera position. The y term is subtracted because
    // screen y grows downwards.
    const float unitsPerPixel = screen.y > 0 ? 2.0f * orthographicSize / screen.y : 0.0f;
    return {cam.x + (s.x - screen.x * 0.5f) * unitsPerPixel, cam.y - (s.y - screen.y * 0.5f) * unitsPerPixel};
}

Vec2 Camera::worldToScreenAt(Vec2 w, Vec2 cam, Vec2 screen) const {
    const float pixelsPerUnit = orthographicSize > 0 ? screen.y / (2.0f * orthographicSize) : 0.0f;
    return {screen.x * 0.5f + (w.x - cam.x) * pixelsPerUnit, screen.y * 0.5f - (w.y - cam.y) * pixelsPerUnit};
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    return screenToWorldAt(s, object().position().xy(), object().scene().input().screenSize());
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    return worldToScreenAt(w, object().position().xy(), object().scene().input().screenSize());
}

}  // namespace lv
