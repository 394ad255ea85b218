// The shop slingshot's offer, its trolley and its going.
#include "slingshots/shopSlingshotScript.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"
#include "shared/PrefKeys.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

void shopSlingshotScript::awake() {
    overallScore_ = scene().prefs().getInt(keys::overallScore);
    if (overallScore_ < offeredFromAllTimeGems) scene().destroy(object());
}

void shopSlingshotScript::onTriggerEnter(Shape& other) {
    if (other.object().compareTag(tags::Player) && wiring.trolley) wiring.trolley->setActive(false);
}

void shopSlingshotScript::ballEntered(BallActions& ball, Shape& area) {
    ball.catchByShop(object(), area, wiring.exitSlingshot);
}

bool shopSlingshotScript::holdsBall() const {
    // The slingshot's own script runs from the catch until it lets the ball go, and never again after.
    const SlingshotScript* sling = get<SlingshotScript>();
    return sling && sling->enabled();
}

void shopSlingshotScript::update() {
    Animator* animator = get<Animator>();
    if (!animator) return;
    if (animator->currentClip() == triggers::HideShop) hiding_ = true;
    // A ball that climbed past the hiding height and fell back into the shrinking slingshot is caught, and the
    // catch's opening cuts the hide short. Once the ball has been launched again the slingshot hides anew.
    if (hiding_ && animator->currentClip() != triggers::HideShop && !holdsBall()) animator->setTrigger(triggers::HideShop);
}

void shopSlingshotScript::HideShop() {
    // Never while it holds the ball: destroying it would drop the ball out of the shop.
    if (!holdsBall()) scene().destroy(object());
}

}  // namespace lv
