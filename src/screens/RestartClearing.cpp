// Clearing the way around a continue's restart point.
#include "screens/RestartClearing.h"

#include <cmath>

#include "course/MovingWallScript.h"
#include "course/WallScript.h"
#include "hazards/LaserBeamCycle.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/Tags.h"

namespace lv {

// Walks the scene's active root objects once and sorts each by tag, or failing that by its laser
// behaviour, to decide which distance counts. Spikes and static walls are measured in a straight
// line, moving walls and lasers by height alone, so a moving wall 40 to the side but 6 above is
// still cleared.
void RestartClearing::clearAround(Scene& scene, Vec2 restartPoint) {
    for (GameObject* o : scene.activeObjects()) {
        // An object already marked for destruction is passed over, so it is not exploded or
        // destroyed a second time.
        if (o->parent() || o->isMarkedForDestroy()) continue;
        const Vec2 at = o->position().xy();
        const float distance = (at - restartPoint).length();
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

}  // namespace lv
