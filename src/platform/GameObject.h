// Scene objects: one tag, an active flag, a parent and children, a transform and a list of components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class Body;
class Scene;

// Where an object stands in the world: position (with depth), rotation in degrees (counter-clockwise),
// left-right mirror (a turn of 180 degrees about the vertical axis) and scale.
struct Pose {
    Vec2 position;
    float z = 0.0f;
    float rotation = 0.0f;
    bool mirrored = false;
    Vec2 scale{1.0f, 1.0f};

    // A point given in the object's own space, in world space.
    Vec2 apply(Vec2 local) const;
    // A world point in the object's own space.
    Vec2 inverseApply(Vec2 world) const;
    Pose compose(const Pose& local) const;
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view t) { tag_ = t; }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return active_; }
    // Active itself and all its parents, part of the scene (not a template), not destroyed.
    bool activeInHierarchy() const { return activeFoundAt_ == *hierarchyVersion_ ? activeFound_ : findActiveInHierarchy(); }
    void setActive(bool on);
    bool isTemplate() const { return template_; }
    bool isMarkedForDestroy() const { return marked_; }
    std::uint64_t id() const { return id_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // The first descendant with this name, depth first.
    GameObject* findChild(std::string_view name) const;
    // Re-parents; by default the object keeps where it stands in the world.
    void setParent(GameObject* parent, bool keepWorldPose = true);

    // World transform.
    Vec3 position() const;
    void setPosition(Vec3 p);
    void setPosition(Vec2 p) { setPosition(Vec3{p, position().z}); }
    float rotation() const;
    void setRotation(float degrees);
    bool mirrored() const;
    Vec2 lossyScale() const;
    Pose worldPose() const;
    // The pose to draw with: bodies are interpolated between the last two physics steps.
    Pose drawPose(float alpha) const;

    // Local transform, relative to the parent.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    bool localMirrored() const { return localMirrored_; }
    void setLocalMirrored(bool m);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    void addComponent(std::unique_ptr<Component> c);
    // Removal is deferred to the end of the frame; the component gets no more calls.
    void removeComponent(Component& c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->isRemoved())
                if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isRemoved())
                if (auto* t = c->template as<T>()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive children are skipped unless asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // This object first, then its parents.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    Scene& scene() const { return *scene_; }
    // The object's own physics body, if it has one.
    Body* body() const { return body_; }
    // Every kind of engine part (Component::Kind) the object has had, so a pass can skip objects without any.
    std::uint16_t partKinds() const { return kinds_; }

private:
    friend class Scene;
    friend class Body;
    friend class Component;
    friend class PhysicsWorld;

    bool bodyDrivesPose() const;
    bool findActiveInHierarchy() const;
    // The world pose kept is forgotten here and below: its transform, parent or body changed.
    void forgetPose();
    // After a pass of `call` over the object: when none of its components has that call (each has shown it
    // lacks it), later passes skip the object until a component is added. True when it has just learnt so.
    bool learnLackedCalls(std::uint8_t call) {
        if (lacksCalls_ & call) return false;
        for (const auto& c : components_)
            if (!(c->missingCalls_ & call)) return false;
        lacksCalls_ |= call;
        return true;
    }
    // The components that may have a tick (`call`: the frame tick or the physics tick), in order, as far as known:
    // a pass goes through these instead of every component. Found again once a part comes or goes, or one of them
    // has shown it lacks the tick.
    const std::vector<Component*>& callersOf(std::uint8_t call) {
        Callers& list = callers_[call == Component::kUpdateCall ? 0 : 1];
        if (!list.known) {
            list.known = true;
            list.components.clear();
            for (const auto& c : components_)
                if (!(c->missingCalls_ & call)) list.components.push_back(c.get());
        }
        return list.components;
    }
    void forgetCallers(std::uint8_t call) { callers_[call == Component::kUpdateCall ? 0 : 1].known = false; }
    void forgetCallers() { callers_[0].known = callers_[1].known = callers_[2].known = false; }
    // The components of these kinds (Component::Kind), in order, found again once a part comes or goes.
    const std::vector<Component*>& partsOfKinds(std::uint16_t kinds) {
        Callers& list = callers_[2];
        if (!list.known || list.kinds != kinds) {
            list.known = true;
            list.kinds = kinds;
            list.components.clear();
            for (const auto& c : components_)
                if (c->kinds_ & kinds) list.components.push_back(c.get());
        }
        return list.components;
    }
    // The scale and mirror of worldPose(), without the rest of it.
    void worldScaleAndMirror(Vec2& scale, bool& mirrored) const;
    Pose localPose() const;
    void setWorldPose(const Pose& p);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_ = 0;
    bool active_ = true;
    bool template_ = false;
    bool marked_ = false;
    bool destroyed_ = false;   // out of the scene, about to be freed at the end of the frame's destroys
    bool everActive_ = false;  // its components have run their creation step

    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    Vec3 localPosition_;
    float localRotation_ = 0.0f;
    bool localMirrored_ = false;
    Vec2 localScale_{1.0f, 1.0f};

    std::vector<std::unique_ptr<Component>> components_;
    Body* body_ = nullptr;
    // What activeInHierarchy() found last, at the scene's count of hierarchy changes then (0: never).
    const std::uint64_t* hierarchyVersion_;
    mutable std::uint64_t activeFoundAt_ = 0;
    mutable bool activeFound_ = false;
    // What worldPose() found last, while poseKnown_; for a pose that moves with a body (its own or a parent's),
    // only at the scene's count of physics steps then.
    mutable bool poseKnown_ = false;
    mutable bool poseFollowsBody_ = false;
    mutable std::uint64_t poseStepAt_ = 0;
    mutable Pose poseFound_;
    struct Callers {
        std::vector<Component*> components;
        bool known = false;
        std::uint16_t kinds = 0;  // of partsOfKinds
    };
    Callers callers_[3];           // the frame tick's, the physics tick's (see callersOf), and partsOfKinds'
    std::uint8_t lacksCalls_ = 0;  // calls (Component::Call) no component of it has
    std::uint16_t kinds_ = 0;      // every kind of engine part it has had (Component::Kind), so loops can pass it by
};

template <class T>
T* Component::get() const {
    return object_->get<T>();
}

}  // namespace lv
