// A reference to a component on an object that may be destroyed: it reads as empty once the object is gone (or
// marked for destruction), so nothing holding it can reach freed memory.
#pragma once
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* component) { *this = component; }
    Handle& operator=(T* component) {
        component_ = component;
        objectId_ = component ? component->object().id() : 0;
        return *this;
    }

    // The component while its object lives and still carries it; null otherwise.
    T* get(const Scene& scene) const {
        if (!component_) return nullptr;
        const GameObject* owner = scene.resolve(objectId_);
        return owner && owner->get<T>() == component_ ? component_ : nullptr;
    }
    explicit operator bool() const { return component_ != nullptr; }
    // What it was last set to, alive or not: for comparisons only, never to be dereferenced.
    const T* target() const { return component_; }
    bool operator==(const T* other) const { return component_ == other; }

    // Copying a template: a handle into the template points into the copy.
    void remap(const RefMap& map) {
        T* p = component_;
        map.fix(p);
        *this = p;
    }

private:
    T* component_ = nullptr;
    std::uint64_t objectId_ = 0;
};

}  // namespace lv
