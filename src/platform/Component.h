// The base of every behaviour and every engine part attached to a scene object.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Routine.h"

namespace lv {

class GameObject;
class Scene;
class Shape;
struct Collision;

// Maps the objects and components of a template to those of its fresh copy, so a copied component's
// references into its own template point into the copy; references to anything else stay as they are.
class RefMap {
public:
    void add(const void* from, void* to) { map_[from] = to; }

    template <class T>
    void fix(T*& p) const {
        if (!p) return;
        auto it = map_.find(static_cast<const void*>(p));
        if (it != map_.end()) p = static_cast<T*>(it->second);
    }
    template <class T>
    void fix(std::vector<T*>& v) const {
        for (auto& p : v) fix(p);
    }
    template <class T, std::size_t N>
    void fix(std::array<T*, N>& v) const {
        for (auto& p : v) fix(p);
    }
    template <class... Ts>
    void operator()(Ts&... refs) const {
        (fix(refs), ...);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

// Walks a component's wiring (see platform/Wiring.h) for a copy of a template: every reference, needed or not, is
// mapped into the copy. A handle maps itself.
class WiringRemap {
public:
    explicit WiringRemap(const RefMap& map) : map_(map) {}
    template <class R>
    void need(R& ref, const char*) const {
        fix(ref);
    }
    template <class R>
    void may(R& ref, const char*) const {
        fix(ref);
    }

private:
    template <class R>
    void fix(R& ref) const {
        if constexpr (requires { ref.remap(map_); })
            ref.remap(map_);
        else
            map_.fix(ref);
    }
    const RefMap& map_;
};

// A number for each kind of component (its most derived class), given when the kind is first asked about.
std::uint32_t componentKindNumber(const std::type_info& kind);

class Component {
public:
    Component() = default;
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> clone() const = 0;
    // Components that reference objects or components of their own template list them here.
    virtual void remapRefs(const RefMap&) {}

    // Engine calls. The engine's own empty ticks and handlers note, the first time they run, that this component
    // does not have that call, and the frame loops and contact reports skip it from then on. So an override must
    // not call the empty version of Component itself (there is nothing in it to call).
    virtual void awake() {}  // creation step: at spawn, or when the object first becomes active
    virtual void start() {}  // once, before the first tick; a disabled component runs it when first enabled
    virtual void update() { missingCalls_ |= kUpdateCall; }            // frame tick
    virtual void fixedUpdate() { missingCalls_ |= kFixedUpdateCall; }  // physics tick
    virtual void onTriggerEnter(Shape&) { missingCalls_ |= kTriggerEnterCall; }
    virtual void onTriggerStay(Shape&) { missingCalls_ |= kTriggerStayCall; }
    virtual void onTriggerExit(Shape&) { missingCalls_ |= kTriggerExitCall; }
    virtual void onCollisionEnter(const Collision&) { missingCalls_ |= kCollisionCall; }

    enum Call : std::uint8_t {
        kUpdateCall = 1,
        kFixedUpdateCall = 2,
        kTriggerEnterCall = 4,
        kTriggerStayCall = 8,
        kTriggerExitCall = 16,
        kCollisionCall = 32
    };
    // False once the engine knows the component has only the empty version of this call.
    bool hasCall(Call c) const { return (missingCalls_ & c) == 0; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the scene.
    bool isActiveAndEnabled() const;

    GameObject& object() const { return *object_; }
    Scene& scene() const;

    // Starts a routine now: it runs until its first wait before this call returns.
    RoutineHandle startRoutine(Routine routine);
    // Stops the routine if it still runs, and empties the handle.
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    template <class T>
    T* get() const;

    // This component as a T, or null: what dynamic_cast says, asked once for each kind of component and T. Finds
    // cast every component they pass, and a cast that fails walks the class tree comparing names.
    template <class T>
    T* as();

    bool hasStarted() const { return started_; }

    // What kind of engine part this is, worked out once when the component joins an object,
    // so the frame loop does not ask the type system every frame.
    enum Kind : std::uint16_t {
        kBody = 1,
        kShape = 2,
        kAnimator = 4,
        kTrail = 8,
        kParticles = 16,
        kForce = 32,
        kCamera = 64,
        kWidget = 128
    };
    std::uint16_t kinds() const { return kinds_; }
    bool isRemoved() const { return removed_; }

protected:
    // Engine parts react to enabling and disabling (a shape leaves the physics world).
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool removed_ = false;
    std::uint16_t kinds_ = 0;
    std::uint8_t missingCalls_ = 0;
    std::uint32_t kindNumber_ = 0;  // componentKindNumber + 1 once asked; not copied, a copy asks again
};

template <class T>
T* Component::as() {
    // Where the T sits from the Component in this kind of component, or one of these two.
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
    thread_local std::vector<std::ptrdiff_t> offsets;
    if (kindNumber_ == 0) kindNumber_ = componentKindNumber(typeid(*this)) + 1;
    if (offsets.size() < kindNumber_) offsets.resize(kindNumber_, kUnknown);
    std::ptrdiff_t& offset = offsets[kindNumber_ - 1];
    char* self = reinterpret_cast<char*>(this);
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(this);
        offset = t ? reinterpret_cast<char*>(t) - self : kNotA;
    }
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(self + offset);
}

// Gives a component class its copy operation: struct BallScript : ComponentOf<BallScript> { ... };
// A component with a `wiring` struct (platform/Wiring.h) has its references remapped through it; one without lists
// them in its own remapRefs.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
    void remapRefs(const RefMap& map) override {
        Base::remapRefs(map);
        if constexpr (requires(Derived & d) { d.wiring; }) {
            WiringRemap remap(map);
            static_cast<Derived&>(*this).wiring.visit(remap);
        }
    }
};

}  // namespace lv
