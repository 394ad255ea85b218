// Scene objects: hierarchy, activation and the transform. A dynamic body (or a kinematic one on a root
// object) moves its object; everything else follows its parent.
#include "platform/GameObject.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"

namespace lv {

// Scales, then mirrors, then rotates, then moves; inverseApply() undoes this in the opposite
// order, so the two must change together. Mirrored, with scale 2, rotation 0 and position (10, 0),
// local (1, 0) becomes 2, then -2, then world (8, 0).
Vec2 Pose::apply(Vec2 local) const {
    Vec2 p{local.x * scale.x, local.y * scale.y};
    if (mirrored) p.x = -p.x;
    return position + rotate(p, rotation);
}

Vec2 Pose::inverseApply(Vec2 world) const {
    Vec2 p = rotate(world - position, -rotation);
    if (mirrored) p.x = -p.x;
    // A zero scale flattens the axis, so the local coordinate can't be recovered; it reads as 0
    // instead of dividing by zero.
    p.x = scale.x != 0.0f ? p.x / scale.x : 0.0f;
    p.y = scale.y != 0.0f ? p.y / scale.y : 0.0f;
    return p;
}

Pose Pose::compose(const Pose& local) const {
    Pose out;
    out.position = apply(local.position);
    out.z = z + local.z;
    // Under a mirrored parent a child's turn runs the other way: parent at 30 degrees, child at
    // 10, gives 20. Two mirrors cancel out.
    out.rotation = rotation + (mirrored ? -local.rotation : local.rotation);
    out.mirrored = mirrored != local.mirrored;
    out.scale = {scale.x * local.scale.x, scale.y * local.scale.y};
    return out;
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), hierarchyVersion_(&scene.hierarchyVersion_) {}

GameObject::~GameObject() = default;

// Walks up until an inactive object or a template settles it, then keeps the answer with the
// scene's count. A change to the flags or parents read here must come with hierarchyChanged(), or
// the old answer stays in use.
bool GameObject::findActiveInHierarchy() const {
    const std::uint64_t version = *hierarchyVersion_;
    bool active = true;
    for (const GameObject* o = this; o && active; o = o->parent_)
        if (!o->active_ || o->template_) active = false;
    activeFound_ = active;
    activeFoundAt_ = version;
    return active;
}

namespace {
// Lists parents before children and leaves out what lies under an inactive child, whose state
// doesn't change. The list is complete before any callback runs, so callbacks can't disturb the
// walk.
void collectActivation(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (auto* c : o.children()) collectActivation(*c, out);
}
}  // namespace

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    scene_->hierarchyChanged();
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    // Under an inactive parent the subtree stays inactive either way, so only the flag is stored.
    // Templates and objects marked for destruction get no activation calls either.
    if (template_ || !parentActive || marked_) {
        active_ = on;
        return;
    }
    std::vector<GameObject*> affected;
    if (on) {
        // collectActivation() stops at an object whose flag is off, so the flag goes on before
        // collecting here, and off only after collecting below.
        active_ = true;
        collectActivation(*this, affected);
        for (auto* o : affected) scene_->onObjectActivated(*o);
    } else {
        collectActivation(*this, affected);
        active_ = false;
        // Backwards through the list, so children are deactivated before their parents.
        for (auto it = affected.rbegin(); it != affected.rend(); ++it) scene_->onObjectDeactivated(**it);
    }
}

// Searches a child's whole subtree before its next sibling. The object itself isn't tested, and
// inactive descendants are found too.
GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_) {
        if (c->name_ == name) return c;
        if (auto* d = c->findChild(name)) return d;
    }
    return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Activity and world pose are read while the old parent is still linked; both depend on it.
    // The new parent must not be this object or a descendant, since walks up the parents would
    // never end.
    const bool wasActive = activeInHierarchy();
    const Pose world = worldPose();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    scene_->hierarchyChanged();
    forgetPose();
    if (parent_) parent_->children_.push_back(this);
    // Recomputes the local values against the new parent. Without it they stay as they were, and
    // the object moves with its new parent's frame.
    if (keepWorldPose) setWorldPose(world);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !template_) {
        // Moving under an inactive parent (or out of one) switches the whole subtree.
        const bool saved = active_;
        std::vector<GameObject*> affected;
        collectActivation(*this, affected);
        active_ = saved;
        if (nowActive)
            for (auto* o : affected) scene_->onObjectActivated(*o);
        else
            for (auto it = affected.rbegin(); it != affected.rend(); ++it) scene_->onObjectDeactivated(**it);
    }
}

// Decides whether position and rotation are read from and written to the physics body or the local
// fields. A kinematic body stops driving its object once that object has a parent.
bool GameObject::bodyDrivesPose() const {
    return body_ && body_->native() && (body_->type != BodyType::Kinematic || parent_ == nullptr);
}

Pose GameObject::localPose() const {
    Pose p;
    p.position = localPosition_.xy();
    p.z = localPosition_.z;
    p.rotation = localRotation_;
    p.mirrored = localMirrored_;
    p.scale = localScale_;
    return p;
}

Pose GameObject::worldPose() const {
    // A physics step moves bodies without calling forgetPose(), so a pose that follows a body
    // holds only for the step count it was found at.
    if (poseKnown_ && (!poseFollowsBody_ || poseStepAt_ == scene_->bodySteps())) return poseFound_;
    Pose local = localPose();
    Pose out = parent_ ? parent_->worldPose().compose(local) : local;
    const bool driven = bodyDrivesPose();
    // The body overrides only position and angle; depth, mirror and scale still come from the
    // hierarchy.
    if (driven) {
        b2Vec2 p = body_->native()->GetPosition();
        out.position = {p.x, p.y};
        out.rotation = radToDeg(body_->native()->GetAngle());
    }
    poseFound_ = out;
    poseKnown_ = true;
    // The parent's flag is current here, because its worldPose() ran above.
    poseFollowsBody_ = driven || (parent_ && parent_->poseFollowsBody_);
    poseStepAt_ = scene_->bodySteps();
    return out;
}

// Finding a pose finds its parents' first, which is what lets the walk stop early. Several setters
// in a row therefore cost one walk of the subtree until a pose is asked for again.
void GameObject::forgetPose() {
    // A pose below one not known is not known either: it is found through its parents'.
    if (!poseKnown_) return;
    poseKnown_ = false;
    for (GameObject* c : children_) c->forgetPose();
}

void GameObject::worldScaleAndMirror(Vec2& scale, bool& mirrored) const {
    if (!parent_) {
        scale = localScale_;
        mirrored = localMirrored_;
        return;
    }
    // Multiplied from the top down, as worldPose() composes, so the result is the same to the bit.
    parent_->worldScaleAndMirror(scale, mirrored);
    scale = {scale.x * localScale_.x, scale.y * localScale_.y};
    mirrored = mirrored != localMirrored_;
}

// Blends from the previous state at alpha 0 to the present one at 1. previousAngle has to be in
// degrees, like the pose's rotation.
Pose GameObject::drawPose(float alpha) const {
    if (bodyDrivesPose() && body_->hasPrevious) {
        Pose out = worldPose();
        out.position = lerp(body_->previousPosition, out.position, alpha);
        out.rotation = lerp(body_->previousAngle, out.rotation, alpha);
        return out;
    }
    // Root cameras only: localPosition_ is used as a world position, which holds only without a
    // parent. Depth isn't blended.
    if (auto* cam = get<Camera>(); cam && cam->hasPrevious && !parent_) {
        Pose out = worldPose();
        Vec3 p = lerp(cam->previousPosition, localPosition_, alpha);
        out.position = p.xy();
        return out;
    }
    // Everything else is placed on its parent's drawn pose, so children of a blended body move
    // smoothly with it.
    Pose local = localPose();
    return parent_ ? parent_->drawPose(alpha).compose(local) : local;
}

void GameObject::setWorldPose(const Pose& w) {
    if (bodyDrivesPose()) {
        body_->native()->SetTransform(b2Vec2(w.position.x, w.position.y), degToRad(w.rotation));
        // SetTransform() doesn't wake a sleeping body. Clearing hasPrevious makes drawPose() show
        // the jump at once instead of gliding from the old place.
        body_->native()->SetAwake(true);
        body_->hasPrevious = false;
    }
    if (parent_) {
        Pose pw = parent_->worldPose();
        Vec2 lp = pw.inverseApply(w.position);
        localPosition_ = {lp, w.z - pw.z};
        // Inverse of compose(): a mirrored parent at 30 degrees and a world rotation of 20 give a
        // local -(20 - 30) = 10.
        localRotation_ = pw.mirrored ? -(w.rotation - pw.rotation) : (w.rotation - pw.rotation);
        localMirrored_ = w.mirrored != pw.mirrored;
        // A parent scale of zero can't be divided out, so the world scale is kept as the local
        // one.
        localScale_ = {pw.scale.x != 0 ? w.scale.x / pw.scale.x : w.scale.x,
                       pw.scale.y != 0 ? w.scale.y / pw.scale.y : w.scale.y};
    } else {
        localPosition_ = {w.position, w.z};
        localRotation_ = w.rotation;
        localMirrored_ = w.mirrored;
        localScale_ = w.scale;
    }
    forgetPose();
}

Vec3 GameObject::position() const {
    Pose p = worldPose();
    return {p.position, p.z};
}

void GameObject::setPosition(Vec3 p) {
    Pose w = worldPose();
    w.position = p.xy();
    w.z = p.z;
    setWorldPose(w);
}

float GameObject::rotation() const {
    return worldPose().rotation;
}

void GameObject::setRotation(float degrees) {
    Pose w = worldPose();
    w.rotation = degrees;
    setWorldPose(w);
}

bool GameObject::mirrored() const {
    return worldPose().mirrored;
}

Vec2 GameObject::lossyScale() const {
    return worldPose().scale;
}

// While a body drives the object, the stored x and y may be out of date, so they are worked out
// from the body; depth is always the stored one.
Vec3 GameObject::localPosition() const {
    if (bodyDrivesPose()) {
        Pose w = worldPose();
        if (!parent_) return {w.position, localPosition_.z};
        Pose pw = parent_->worldPose();
        return {pw.inverseApply(w.position), localPosition_.z};
    }
    return localPosition_;
}

void GameObject::setLocalPosition(Vec3 p) {
    forgetPose();
    if (bodyDrivesPose()) {
        Pose local = localPose();
        local.position = p.xy();
        local.z = p.z;
        local.rotation = radToDeg(body_->native()->GetAngle());
        Pose w = parent_ ? parent_->worldPose().compose(local) : local;
        // Only depth is stored; x and y go to the body, where localPosition() reads them back.
        localPosition_.z = p.z;
        body_->native()->SetTransform(b2Vec2(w.position.x, w.position.y), body_->native()->GetAngle());
        body_->native()->SetAwake(true);
        body_->hasPrevious = false;
        return;
    }
    localPosition_ = p;
}

void GameObject::setLocalRotation(float degrees) {
    forgetPose();
    if (bodyDrivesPose()) {
        Pose local = localPose();
        local.rotation = degrees;
        Pose w = parent_ ? parent_->worldPose().compose(local) : local;
        // Turns the body in place, to the angle composed with the parent's: 10 degrees under an
        // unmirrored parent at 30 gives 40.
        body_->native()->SetTransform(body_->native()->GetPosition(), degToRad(w.rotation));
        return;
    }
    localRotation_ = degrees;
}

void GameObject::setLocalMirrored(bool m) {
    forgetPose();
    localMirrored_ = m;
}

void GameObject::setLocalScale(Vec2 s) {
    forgetPose();
    localScale_ = s;
}

void GameObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    ref.awoken_ = false;
    ref.started_ = false;
    ref.removed_ = false;
    // Has to come before the kinds are read below.
    scene_->classify(ref);
    kinds_ |= ref.kinds_;
    // The new component may have a call the others lack, so passes must visit the object again.
    lacksCalls_ = 0;
    // The first body added stays the object's body. Its pose may now come from physics, so the
    // kept one is dropped.
    if ((ref.kinds_ & Component::kBody) && !body_) {
        body_ = static_cast<Body*>(&ref);
        forgetPose();
    }
    components_.push_back(std::move(c));
    forgetCallers();
    scene_->objectsChanged();
    // Comes last, when the component is already listed and the cached lists are forgotten.
    scene_->onComponentAdded(*this, ref);
}

// The flag hides the component from get() at once and makes a second removal do nothing; it stays
// owned by components_ here.
void GameObject::removeComponent(Component& c) {
    if (c.removed_) return;
    c.removed_ = true;
    scene_->onComponentRemoved(c);
}

}  // namespace lv
