// Physics on Box2D: bodies, circle and box shapes (solid or trigger), spring joints and point force areas.
// Solid shapes collide through Box2D; triggers are tested by the engine itself against every other shape,
// so a trigger meets static, kinematic and dynamic shapes alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace lv {

enum class BodyType { Dynamic, Kinematic, Static };

class Body : public ComponentOf<Body> {
public:
    // Settings, read when the body enters the world.
    BodyType type = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float mass = 0.0f;  // 0: from the shapes' density
    bool fixedRotation = false;
    bool bullet = false;

    BodyType bodyType() const { return type; }
    bool isKinematic() const { return type == BodyType::Kinematic; }
    void setKinematic(bool kinematic);
    void setBodyType(BodyType t);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // A force that acts during the next physics step only.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    Vec2 position() const;
    void setPosition(Vec2 p);
    float getMass() const;

    Body() = default;
    Body(const Body& o);
    ~Body() override;

private:
    // Engine bookkeeping, kept by the physics world, the scene and the object.
    friend class PhysicsWorld;
    friend class GameObject;
    friend class Scene;
    b2Body* native() const { return body_; }
    // Where the body stood at the last physics step, for drawing between steps.
    Vec2 previousPosition;
    float previousAngle = 0.0f;
    bool hasPrevious = false;

    b2Body* body_ = nullptr;
    // Kept while the body is out of the world (before it enters, or while its object is inactive).
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0.0f;
};

enum class ShapeKind { Circle, Box };

class Shape : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;
    float density = 1.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;

    virtual ShapeKind kind() const = 0;
    // The shape's bounding box in the world, as it stands now.
    Rect worldBounds() const;
    Vec2 worldCentre() const;

    Shape() = default;
    Shape(const Shape& o);
    ~Shape() override;

protected:
    void onEnabledChanged() override;

private:
    // Engine bookkeeping, kept by the physics world and the scene.
    friend class PhysicsWorld;
    friend class Scene;
    std::uint64_t serial = 0;
    b2Fixture* fixture = nullptr;
    b2Body* fixtureBody = nullptr;
    int proxy = -1;
    int cacheIndex = -1;
    bool proxyIsTrigger = false;  // which overlap tree holds the proxy
    Vec2 lastGeometry[4];         // the world geometry of the last step, to tell whether the shape moved
    bool hasLastGeometry = false;
    bool movedThisStep = true;
    Vec2 builtScale{0, 0};
    bool builtMirror = false;
    bool inWorld = false;
    // The shapes whose boxes in the overlap trees overlap this one's and that it may meet (one of the two a
    // trigger); kept by the physics world, never copied.
    std::vector<Shape*> nearby;
};

class CircleShape : public ComponentOf<CircleShape, Shape> {
public:
    float radius = 0.5f;
    ShapeKind kind() const override { return ShapeKind::Circle; }
};

class BoxShape : public ComponentOf<BoxShape, Shape> {
public:
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;  // degrees, within the object
    ShapeKind kind() const override { return ShapeKind::Box; }
};

// A spring from this object's body to a connected body; enabling the component switches it on.
// A spring of distance 0 pulls the body onto the connected body's position.
class SpringJoint : public ComponentOf<SpringJoint> {
public:
    // What it pulls towards; a body whose object has been destroyed pulls no more.
    Handle<Body> connectedBody;
    float distance = 0.0f;
    float frequency = 3.0f;  // oscillations per second
    float dampingRatio = 0.5f;

    void remapRefs(const RefMap& m) override { connectedBody.remap(m); }
};

// A point force area: pushes (positive) or pulls (negative) the dynamic bodies that overlap its object's
// trigger shapes, along the line from the area's centre. Enabling the component switches it on.
class PointEffector : public ComponentOf<PointEffector> {
public:
    float forceMagnitude = -10.0f;
    std::string affectsTag;  // empty: every body
};

struct ContactPoint {
    Vec2 point;
    Vec2 normal;  // points from the other object towards this one
};

struct Collision {
    GameObject* other = nullptr;
    Shape* otherShape = nullptr;
    Shape* ownShape = nullptr;
    std::vector<ContactPoint> contacts;
};

}  // namespace lv
