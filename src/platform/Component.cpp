// Component enabling and routines.
#include "platform/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

// Numbers component kinds under a mutex, and passes enabling and routine calls on to the scene of
// the owning object. The routine calls need a component already attached to an object, while
// setEnabled() and isActiveAndEnabled() also work without one.
std::uint32_t componentKindNumber(const std::type_info& kind) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    const std::lock_guard lock(guard);
    // The size is read before the insertion, so kinds get 0, 1, 2 in the order first asked about;
    // a known kind keeps its number.
    return numbers.try_emplace(std::type_index(kind), static_cast<std::uint32_t>(numbers.size())).first->second;
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) {
        onEnabledChanged();
        if (on) object_->scene().onComponentEnabled(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_ && object_->activeInHierarchy() && !object_->isMarkedForDestroy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return scene().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    scene().stopRoutine(handle);
}

void Component::stopAllRoutines() {
    scene().stopRoutinesOf(*this);
}

}  // namespace lv
