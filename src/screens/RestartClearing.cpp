// Clearing the way around a continue's restart point.
#include "screens/RestartClearing.h"

#include <algorithm>
#include <cmath>

#include "course/MovingWallScript.h"
#include "course/WallScript.h"
#include "hazards/BombScript.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/SpikeSpinner.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/Tags.h"

namespace lv {

namespace {

// How near to `point` the spikes of an orbiting arm come as it turns: its centre's distance less their reach.
float closestPass(const GameObject& arm, Vec2 point) {
    const Vec2 centre = arm.position().xy();
    float reach = 0.0f;
    for (const GameObject* spike : arm.children())
        if (spike->compareTag(tags::Spike)) reach = std::max(reach, (spike->position().xy() - centre).length());
    return (centre - point).length() - reach;
}

}  // namespace

void RestartClearing::clearAround(Scene& scene, Vec2 restartPoint) {
    for (GameObject* o : scene.activeObjects()) {
        if (o->isMarkedForDestroy()) continue;
        const Vec2 at = o->position().xy();
        const float distance = (at - restartPoint).length();
        // Whole hazards, wherever they hang: an arm spared for its slingshot's sake would turn its spikes into the
        // ball, and a bomb slingshot that catches the ball blows up under it.
        if (o->get<SpikeSpinner>()) {
            if (closestPass(*o, restartPoint) < spikeRadius) scene.destroy(*o);
            continue;
        }
        if (o->get<BombScript>()) {
            if (distance < spikeRadius) scene.destroy(*o);
            continue;
        }
        if (o->parent()) continue;
        const float heightApart = std::abs(at.y - restartPoint.y);
        if (o->compareTag(tags::Spike)) {
            if (distance < spikeRadius) scene.destroy(*o);
        } else if (o->compareTag(tags::Wall) || o->compareTag(tags::WallBounce)) {
            if (distance > wallRadius) continue;
            if (WallScript* wall = o->get<WallScript>())
                wall->Explode();
            else
                scene.destroy(*o);
        } else if (o->compareTag(tags::RectangleWall) || o->compareTag(tags::RectangleWallBounce)) {
            if (heightApart > crossingReach) continue;
            if (MovingWallScript* wall = o->get<MovingWallScript>())
                wall->Explode();
            else
                scene.destroy(*o);
        } else if (o->get<LaserBeamCycle>()) {
            if (heightApart <= crossingReach) scene.destroy(*o);
        }
    }
}

void RestartClearing::clearSlingshotsAt(Scene& scene, Vec2 at) {
    for (GameObject* o : scene.findAllWithTag(tags::Slingshot))
        if (!o->parent() && (o->position().xy() - at).length() < slingshotOverlap) scene.destroy(*o);
}

}  // namespace lv
