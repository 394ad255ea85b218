// The free spike.
#include "hazards/SpikeScript.h"

#include <cmath>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/SideFacing.h"
#include "shared/Tags.h"

namespace lv {

namespace {

// Searches the whole tree below the object, depth first, so a ball hung on a child's child is
// found too. The object's own tag is not tested.
bool holdsPlayer(const GameObject& o) {
    for (const GameObject* child : o.children())
        if (child->compareTag(tags::Player) || holdsPlayer(*child)) return true;
    return false;
}

}  // namespace

bool SpikeScript::carriesBall() const {
    return holdsPlayer(object());
}

void SpikeScript::start() {
    Scene& s = scene();
    const Vec3 here = object().position();
    for (GameObject* o : s.activeObjects()) {
        if (o == &object()) continue;
        const Vec3 there = o->position();
        if (o->compareTag(tags::Slingshot) && (there - here).length() < slingshotClearance) s.destroy(object());
        // Only walls without a parent count, and only height is compared: a wall at y 10 removes a
        // spike at y 10.8, however far apart they are sideways.
        if (!o->parent() && (o->compareTag(tags::WallBounce) || o->compareTag(tags::Wall)) &&
            std::abs(here.y - there.y) <= wallClearance)
            s.destroy(object());
    }
    rb_ = object().body();
    Random& random = courseDice(s, object());
    speed_ = random.rangeInt(minSpeed, maxSpeed);
    direction_ = random.rangeInt(0, 2) == 0 ? -1 : 1;
    moving_ = true;
}

void SpikeScript::fixedUpdate() {
    if (!moving_ || !rb_) return;
    // A spike that holds the dead ball stays with it where it died.
    if (carriesBall()) {
        rb_->setVelocity({0.0f, 0.0f});
        return;
    }
    // The drawn speed is scaled by the physics step, so it is not in units per second: speed 50
    // with a step of 0.02 s gives a velocity of 1.
    rb_->setVelocity({static_cast<float>(direction_ * speed_) * scene().time().fixedDeltaTime, 0.0f});
    const float x = object().position().x;
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    // The direction is set here, not flipped, so a spike still past the limit on the next step
    // keeps heading inward. In a view 6 wide it turns beyond 2.5 and -2.5.
    if (x > half - sideLimit) direction_ = -1;
    if (x < sideLimit - half) direction_ = 1;
}

void SpikeScript::onTriggerEnter(Shape& other) {
    const GameObject& o = other.object();
    if (o.compareTag(tags::WallChecker) && moving_) direction_ = -direction_;
    // Touching a slingshot or a blocker removes a sliding spike, but never one that holds the dead ball: the
    // ball would go with it.
    if ((o.compareTag(tags::Slingshot) || o.compareTag(tags::Blocker)) && !carriesBall()) scene().destroy(object());
    // While delay_ is set, another wall contact is ignored: a second flip right after the first
    // would send the spike back into the wall.
    if ((o.compareTag(tags::Wall) || o.compareTag(tags::WallBounce)) && !delay_) {
        direction_ = -direction_;
        startRoutine(MoveDelay());
    }
    nudge(other);
}

void SpikeScript::onTriggerStay(Shape& other) {
    nudge(other);
}

Routine SpikeScript::MoveDelay() {
    delay_ = true;
    co_await waitSeconds(turnDelaySeconds);
    delay_ = false;
}

void SpikeScript::nudge(const Shape& area) {
    // After start the slide alone decides where the spike goes, so areas shift it only before
    // that.
    if (moving_) return;
    const GameObject& o = area.object();
    float amount = 0.0f;
    if (o.compareTag(tags::Checker))
        amount = contactDice(scene(), object()).rangeFloat(0.5f, 1.5f);
    else if (o.compareTag(tags::Checker2) || o.compareTag(tags::Checker3))
        amount = 0.5f;
    else
        return;
    const SideFacing* side = o.getInParent<SideFacing>();
    if (!side) return;
    Vec3 p = object().position();
    p.x += amount * static_cast<float>(side->facing());
    object().setPosition(p);
}

}  // namespace lv
