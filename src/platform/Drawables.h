// What components draw: sprites, 2D lights, line strips, trails, particle effects and the camera.
// These hold drawing state only; the renderer (or nothing, headless) reads it.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

// Procedural pictures: the game draws all of its art from these.
enum class SpriteShape { Circle, Ring, Disc, RoundedBox, Box, Triangle, Spike, Star, Stripes, Diamond, Glow, Cross, Heart };

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    SpriteShape shape = SpriteShape::Circle;
    Colour colour = Colour::white();  // tint
    Vec2 size{1.0f, 1.0f};            // drawn size in world units, before the object's scale
    Vec2 offset;                      // within the object
    float rotation = 0.0f;            // degrees, within the object
    float param = 0.0f;               // shape detail: ring thickness, star points, stripe count, corner radius
    int sortingOrder = 0;
    bool visible = true;

    // The drawn bounds in the world.
    Rect bounds() const;
};

class Light2D : public ComponentOf<Light2D> {
public:
    Colour colour = Colour::white();
    float radius = 1.0f;  // world units
    float intensity = 1.0f;
    Vec2 offset;
    int sortingOrder = 0;
    // A light is on while the component is enabled.
};

class LineStrip : public ComponentOf<LineStrip> {
public:
    std::vector<Vec3> points;  // world positions
    float width = 0.06f;
    Colour startColour = Colour::white();  // gradient key at 0
    Colour endColour = Colour::white();    // gradient key at 1
    bool glow = true;
    int sortingOrder = 0;
    // A line is shown while the component is enabled.

    void setPoint(std::size_t i, Vec3 p) {
        if (points.size() <= i) points.resize(i + 1);
        points[i] = p;
    }
    void setGradient(Colour start, Colour end) {
        startColour = start;
        endColour = end;
    }
};

// A fading ribbon behind a moving object.
class Trail : public ComponentOf<Trail> {
public:
    float lifetime = 0.1f;  // seconds a point lives; 0 or less: no trail
    Colour startColour = Colour::white();
    float startWidth = 0.3f;
    int sortingOrder = -1;

    struct Point {
        Vec2 position;
        float age;
    };
    const std::deque<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Engine: records the object's position and ages the points.
    void advance(float dt);

private:
    std::deque<Point> points_;
};

// A burst of particles; each particle's start colour is a random pick between two colours when asked.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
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
    // Engine: moves and ages the particles; destroys the object once all are gone.
    void advance(float dt);

private:
    std::vector<Particle> particles_;
    bool emitted_ = false;
};

// The orthographic main camera. Screen positions are pixels of the game's view, origin top-left, y down.
class Camera : public ComponentOf<Camera> {
public:
    float orthographicSize = 5.0f;  // half the view's height in world units
    Colour background{0.02f, 0.02f, 0.06f, 1.0f};

    Vec2 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorldAt(Vec2 screenPx, Vec2 cameraPos, Vec2 screenSize) const;
    Vec2 worldToScreenAt(Vec2 world, Vec2 cameraPos, Vec2 screenSize) const;

    // Engine bookkeeping for drawing between physics steps.
    Vec3 previousPosition;
    bool hasPrevious = false;
};

}  // namespace lv
