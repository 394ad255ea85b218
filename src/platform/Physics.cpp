// Bodies and shapes: what the game reads and writes of them, in or out of the world.
#include "platform/Physics.h"

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"

namespace lv {

// Reads and writes of a body go to Box2D while body_ is set and to the component's own fields
// otherwise. PhysicsWorld::addBody hands the pending velocities to the new Box2D body, and
// removeBody stores the live ones back. Copying a body or shape takes its settings but no Box2D
// pointers, so a copy is out of the world until it is added.
Body::Body(const Body& o)
    : ComponentOf(o),
      type(o.type),
      gravityScale(o.gravityScale),
      linearDamping(o.linearDamping),
      angularDamping(o.angularDamping),
      mass(o.mass),
      fixedRotation(o.fixedRotation),
      bullet(o.bullet),
      pendingVelocity_(o.pendingVelocity_),
      pendingAngularVelocity_(o.pendingAngularVelocity_) {}

Body::~Body() = default;

void Body::setBodyType(BodyType t) {
    if (t == type) return;
    // Switching between moved-by-physics and following-the-parent keeps the object where it stands.
    const Pose pose = object().worldPose();
    type = t;
    object().forgetPose();
    if (body_) {
        body_->SetType(t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
        body_->SetAwake(true);
        // SetType makes Box2D work out the mass from the fixtures again, so a mass set by hand
        // must be put back. Reading the data first keeps the centre and inertia.
        if (mass > 0.0f && t == BodyType::Dynamic) {
            b2MassData md;
            body_->GetMassData(&md);
            md.mass = mass;
            body_->SetMassData(&md);
        }
    }
    // Comes last, so the pose read under the old type is written under the new one.
    object().setWorldPose(pose);
}

// False gives a dynamic body, even if it was static before.
void Body::setKinematic(bool kinematic) {
    setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

Vec2 Body::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::setVelocity(Vec2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    if (v.x != 0.0f || v.y != 0.0f) body_->SetAwake(true);
}

float Body::angularVelocity() const {
    if (!body_) return pendingAngularVelocity_;
    return radToDeg(body_->GetAngularVelocity());
}

void Body::setAngularVelocity(float dps) {
    if (!body_) {
        pendingAngularVelocity_ = dps;
        return;
    }
    body_->SetAngularVelocity(degToRad(dps));
    // Unlike setVelocity, this wakes the body even for zero.
    body_->SetAwake(true);
}

void Body::addForce(Vec2 f) {
    // Unlike a velocity, a force given while out of the world is dropped, not kept.
    if (!body_) return;
    body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void Body::addImpulse(Vec2 i) {
    if (!body_) return;
    body_->ApplyLinearImpulseToCenter(b2Vec2(i.x, i.y), true);
}

Vec2 Body::position() const {
    if (body_ && object().bodyDrivesPose()) {
        b2Vec2 p = body_->GetPosition();
        return {p.x, p.y};
    }
    return object().position().xy();
}

void Body::setPosition(Vec2 p) {
    object().setPosition(p);
}

float Body::getMass() const {
    if (body_) return body_->GetMass();
    return mass;
}

Shape::Shape(const Shape& o)
    : Component(o),
      isTrigger(o.isTrigger),
      offset(o.offset),
      density(o.density),
      friction(o.friction),
      restitution(o.restitution),
      categoryBits(o.categoryBits),
      maskBits(o.maskBits) {}

Shape::~Shape() = default;

void Shape::onEnabledChanged() {
    GameObject& o = object();
    if (o.isTemplate()) return;
    // Enabling under an inactive parent adds nothing, while disabling removes the shape whatever
    // its parents' state.
    if (enabled() && o.activeInHierarchy() && !o.isMarkedForDestroy())
        o.scene().physics().addShape(*this);
    else if (!enabled())
        o.scene().physics().removeShape(*this);
}

Rect Shape::worldBounds() const {
    const Pose pose = object().worldPose();
    const Vec2 c = pose.apply(offset);
    const Vec2 sc{std::abs(pose.scale.x), std::abs(pose.scale.y)};
    if (kind() == ShapeKind::Circle) {
        // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale
        // (2, 3) gives 1.5.
        const float r = static_cast<const CircleShape&>(*this).radius * std::max(sc.x, sc.y);
        return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    }
    const auto& b = static_cast<const BoxShape&>(*this);
    const float hx = b.size.x * 0.5f * sc.x, hy = b.size.y * 0.5f * sc.y;
    // Mirroring turns the box's own angle the other way: 30 on an object at 10 gives 40, or -20
    // when mirrored.
    const float ang = pose.rotation + (pose.mirrored ? -b.angle : b.angle);
    // Starts from the centre, which lies inside the box, so the corners can only widen it.
    Rect r{{c.x, c.y}, {c.x, c.y}};
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        Vec2 p = c + rotate(corner, ang);
        r.min.x = std::min(r.min.x, p.x);
        r.min.y = std::min(r.min.y, p.y);
        r.max.x = std::max(r.max.x, p.x);
        r.max.y = std::max(r.max.y, p.y);
    }
    return r;
}

Vec2 Shape::worldCentre() const {
    return object().worldPose().apply(offset);
}

}  // namespace lv
