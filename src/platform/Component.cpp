// Component enabling and routines.
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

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
