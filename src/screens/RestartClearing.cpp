// Clearing the way around a continue's restart point.
#include "screens/RestartClearing.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/Clearable.h"
#include "shared/Tags.h"

namespace lv {

namespace {

// How near to `point` the spikes of an orbiting arm (the children it turns that can be cleared) come as it turns: its
// centre's distance less their reach.
float closestPass(const GameObject& arm, Vec2 point) {
    const Vec2 centre = arm.position().xy();
    // With no clearable child the reach stays 0, and the result is the centre's plain distance.
    float reach = 0.0f;
    for (const GameObject* spike : arm.children())
        if (spike->get<Clearable>()) reach = std::max(reach, (spike->position().xy() - centre).length());
    // A centre 8 away with its farthest spike 4 out gives 4, under spikeRadius, so the arm goes. A
    // point inside the circle the spikes sweep gives a negative result, which counts as near too.
    return (centre - point).length() - reach;
}

}  // namespace

void RestartClearing::clearAround(Scene& scene, Vec2 restartPoint) {
    for (GameObject* o : scene.activeObjects()) {
        if (o->isMarkedForDestroy()) continue;
        Clearable* clearable = o->get<Clearable>();
        if (!clearable) continue;
        const ClearRule rule = clearable->clearedBy(Clearing::Continue);
        if (o->parent() && !rule.evenAsChild) continue;
        const Vec2 at = o->position().xy();
        const float distance = (at - restartPoint).length();
        const float heightApart = std::abs(at.y - restartPoint.y);
        bool near = false;
        switch (rule.reach) {
            case ClearReach::Never:
                break;
            case ClearReach::Hazard:
                // Strict here but inclusive for walls: a hazard at exactly 5 stays, while a wall
                // at exactly 10 goes.
                near = distance < spikeRadius;
                break;
            case ClearReach::Wall:
                near = distance <= wallRadius;
                break;
            case ClearReach::Crossing:
                // The sideways distance is left out: something 30 to the side but only 4 higher is
                // near.
                near = heightApart <= crossingReach;
                break;
            case ClearReach::ArmsPass:
                near = closestPass(*o, restartPoint) < spikeRadius;
                break;
        }
        if (near) clearable->clearAway();
    }
}

void RestartClearing::clearSlingshotsAt(Scene& scene, Vec2 at) {
    // A slingshot that hangs on another object stays whatever its distance, and so does one
    // exactly slingshotOverlap away.
    for (GameObject* o : scene.findAllWithTag(tags::Slingshot))
        if (!o->parent() && (o->position().xy() - at).length() < slingshotOverlap) scene.destroy(*o);
}

}  // namespace lv
