// Stepping a pick-up out of wall and laser areas.
#include "hazards/ItemScript.h"

#include <algorithm>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/SideFacing.h"
#include "shared/Tags.h"

namespace lv {

int ItemScript::directionOf(const GameObject& area) {
    // The wall's or laser's own `direction`, set when it takes its side; 0 until then, so a pick-up is not pushed
    // by one that has not yet taken its side.
    if (const SideFacing* side = area.getInParent<SideFacing>()) return side->facing();
    return 0;
}

void ItemScript::stepAway(Shape& other) {
    if (!checkWalls_) return;
    const GameObject& area = other.object();
    float step = 0.0f;
    if (area.compareTag(tags::Checker))
        step = contactDice(scene(), object()).rangeFloat(checkerStepMin, checkerStepMax);
    else if (area.compareTag(tags::Checker2))
        step = checker2Step;
    else if (area.compareTag(tags::Checker3))
        step = checker3Step;
    else
        return;
    Vec3 p = object().position();
    // Never past the far edge: a laser's area runs along its whole beam, and a pick-up out of the view cannot be
    // taken.
    const CircleShape* own = get<CircleShape>();
    const float reach = std::max(0.0f, runState(scene()).camera().cameraWidth / 2.0f - (own ? own->radius : 0.0f));
    p.x = std::clamp(p.x + step * static_cast<float>(directionOf(area)), -reach, reach);
    object().setPosition(p);
}

}  // namespace lv
