// Blockers: their place and colours, and the burst.
#include "hazards/BlockerScript.h"

#include "colours/ColourScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

void BlockerScript::start() {
    // Onto the parent's upright axis (the centre line for a blocker of its own), and a little higher.
    const Vec3 p = object().localPosition();
    object().setLocalPosition(Vec3{0.0f, p.y + rise, p.z});

    Random& random = courseDice(scene(), object());
    blockerColour_ = random.rangeInt(0, ColourScript::blockerColourCount);
    blockerColour2_ = random.rangeInt(0, ColourScript::blockerColourCount);
    // The burst always shows two colours: a clash moves the second one on to the next.
    if (blockerColour2_ == blockerColour_) blockerColour2_ = (blockerColour2_ + 1) % ColourScript::blockerColourCount;

    if (auto* light = get<Light2D>()) light->colour = ColourScript::GetBlockerColour(blockerColour_);
}

void BlockerScript::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !collision.other->compareTag(tags::Player)) return;

    if (wiring.ExplosionParticles2) {
        // The template itself takes the pair: later bursts from it start from these colours until the next
        // blocker is hit.
        if (auto* effect = wiring.ExplosionParticles2->get<ParticleEffect>())
            effect->setStartColourRandomBetween(ColourScript::GetBlockerColour(blockerColour_),
                                                ColourScript::GetBlockerColour(blockerColour2_));
        scene().spawn(*wiring.ExplosionParticles2, object().position(), object().rotation());
    }
    runState(scene()).requests().shake.raise();

    // Burst: nothing drawn, nothing solid, no glow. The object itself stays until it falls below the view;
    // without its solid shape the ball cannot hit it again.
    for (auto* sprite : object().getAll<SpriteRenderer>()) sprite->setEnabled(false);
    for (auto* shape : object().getAll<Shape>())
        if (!shape->isTrigger) shape->setEnabled(false);
    for (auto* light : object().getAll<Light2D>()) light->setEnabled(false);
}

void BlockerScript::ballHit(BallActions& ball, const Collision&) {
    ball.BOOM();
}

}  // namespace lv
