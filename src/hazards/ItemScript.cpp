// Stepping a pick-up out of wall and laser areas.
#include "hazards/ItemScript.h"

#include "hazards/LaserScript.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/Tags.h"

namespace lv {

int ItemScript::directionOf(const GameObject& area) {
    if (const LaserScript* laser = area.getInParent<LaserScript>()) return laser->direction;
    // A static wall at the right side is drawn mirrored from the left side's: its mirror tells its direction.
    return area.mirrored() ? -1 : 1;
}

void ItemScript::stepAway(Shape& other) {
    if (!checkWalls) return;
    const GameObject& area = other.object();
    float step = 0.0f;
    if (area.compareTag(tags::Checker))
        step = scene().random().rangeFloat(checkerStepMin, checkerStepMax);
    else if (area.compareTag(tags::Checker2))
        step = checker2Step;
    else if (area.compareTag(tags::Checker3))
        step = checker3Step;
    else
        return;
    Vec3 p = object().position();
    p.x += step * static_cast<float>(directionOf(area));
    object().setPosition(p);
}

}  // namespace lv
