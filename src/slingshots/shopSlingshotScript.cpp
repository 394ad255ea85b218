// The shop slingshot's offer, its trolley and its going.
#include "slingshots/shopSlingshotScript.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

void shopSlingshotScript::awake() {
    overallScore = scene().prefs().getInt(keys::overallScore);
    if (overallScore < offeredFromAllTimeGems) scene().destroy(object());
}

void shopSlingshotScript::onTriggerEnter(Shape& other) {
    if (other.object().compareTag(tags::Player) && trolley) trolley->setActive(false);
}

bool shopSlingshotScript::holdsBall() const {
    // The slingshot's own script runs from the catch until it lets the ball go, and never again after.
    const SlingshotScript* sling = get<SlingshotScript>();
    return sling && sling->enabled();
}

void shopSlingshotScript::HideShop() {
    if (!holdsBall()) {
        scene().destroy(object());
        return;
    }
    if (waitingForBall_) return;
    waitingForBall_ = true;
    if (Animator* animator = get<Animator>()) animator->setTrigger(triggers::Open);
    startRoutine(hideOnceFree());
}

Routine shopSlingshotScript::hideOnceFree() {
    while (holdsBall()) co_await nextFrame();
    waitingForBall_ = false;
    if (Animator* animator = get<Animator>())
        animator->setTrigger(triggers::HideShop);
    else
        scene().destroy(object());
}

}  // namespace lv
