// What the ball does when it meets something, decided by the other object's tag: catches by slingshots and the
// safety net, gems and pick-ups, deaths on spikes and lasers, and the sounds and bounces of walls.
#include <string_view>

#include "course/CameraMover.h"
#include "course/MovingWallScript.h"
#include "course/WallScript.h"
#include "platform/Animator.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

namespace {

// Gem values and the pick-ups' places in itemParticles.
enum ItemEffect { kCoin1, kCoin2, kCoin3, kSafe, kDouble, kAim, kMagnet, kShield, kGravity };

// A new course slingshot stands this far above the ball after a shop or safety-net catch.
constexpr float kSlingshotAboveBall = 5.0f;

}  // namespace

void BallScript::onTriggerEnter(Shape& other) {
    GameObject& o = other.object();
    Scene& s = scene();
    // Every power-up is taken the same way, whatever it grants: its sparkle where it stood, the item sound, gone.
    auto collect = [&](ItemEffect kind) {
        effect(itemParticles[kind], o);
        play(itemSound);
        s.destroy(o);
    };

    if (o.compareTag("Slingshot")) {
        // A ball already held ignores every other slingshot.
        if (inSlingshot) return;
        slingshotPos = o.position();
        if (!started) {
            // The first catch of a run, and the first after each stop, scores nothing and leaves the camera target.
            started = true;
            inSlingshot = true;
            handOver(o, other, SpeedStep::Unit);
        } else {
            inSlingshot = true;
            handOver(o, other, SpeedStep::Capped);
            CameraMover::pos.y = o.position().y;
            // A moving slingshot stops once it holds the ball: its ObjectSpawner (moving = false, body at rest)
            // comes with the moving slingshots; until then no slingshot moves.
            score += doubleCoins;
            scoreAnimation();
        }
        catchSound();
    } else if (o.compareTag("Shop")) {
        slingshotPos = o.position();
        startRoutine(PlaySound());
        if (pauseButtonAnimator) pauseButtonAnimator->setTrigger("End");
        if (shopCanvas) shopCanvas->setActive(true);
        hidShop = true;
        inSlingshot = true;
        handOver(o, other, SpeedStep::Unit);
        play(slingshotSound);
        const Vec3 ball = object().position();
        if (slingshot) s.spawn(*slingshot, Vec3{ball.x, ball.y + kSlingshotAboveBall, 0.0f}, 0.0f);
    } else if (o.compareTag("Coin1") || o.compareTag("Coin2") || o.compareTag("Coin3")) {
        const int kind = o.compareTag("Coin1") ? kCoin1 : o.compareTag("Coin2") ? kCoin2 : kCoin3;
        constexpr int worth[] = {1, 2, 5};
        score += worth[kind] * doubleCoins;
        effect(itemParticles[kind], o);
        scoreAnimation();
        play(gemSound);
        s.destroy(o);
    } else if (o.compareTag("Double")) {
        doubleCoins = 2;
        SetDouble();
        collect(kDouble);
    } else if (o.compareTag("Safe")) {
        SetSafety();
        collect(kSafe);
    } else if (o.compareTag("SafetyNet")) {
        // The net catches only a falling ball, never one a slingshot holds. Nothing is scored.
        if (inSlingshot) return;
        safetyOn = false;
        inSlingshot = true;
        handOver(o, other, SpeedStep::Still);
        CameraMover::pos.y = o.position().y;
        play(itemSound);
        const Vec3 ball = object().position();
        if (slingshot) s.spawn(*slingshot, Vec3{ball.x, ball.y + kSlingshotAboveBall, 0.0f}, 0.0f);
        slingshotPos = o.position();
        catchSound();
    } else if (o.compareTag("Spike")) {
        if (shield) {
            breakShield();
            effect(spikeParticles, o);
            CameraMover::shake = true;
            s.destroy(o);
        } else {
            // The ball sticks to the spike and is carried along with it.
            object().setParent(&o);
            DieSpike();
            CameraMover::pos.y = o.position().y;
            play(spikeSound);
            if (CircleShape* shape = ballShape()) shape->setEnabled(false);
        }
    } else if (o.compareTag("Laser")) {
        if (shield) {
            // The laser stays; the ball flies on.
            breakShield();
            CameraMover::shake = true;
        } else {
            if (CircleShape* shape = ballShape()) shape->setEnabled(false);
            CameraMover::pos.y = o.position().y;
            if (rb) {
                rb->setVelocity({0.0f, 0.0f});
                rb->addForce({0.0f, laserLift});
            }
            play(laserBurn);
            DieLaser();
        }
    } else if (o.compareTag("Aim")) {
        aimingActive = true;
        SetAim(pickUpAimerSeconds);
        collect(kAim);
    } else if (o.compareTag("Magnet")) {
        SetMagnet();
        collect(kMagnet);
    } else if (o.compareTag("Shield")) {
        SetShield();
        collect(kShield);
    } else if (o.compareTag("Gravity")) {
        SetGravity();
        collect(kGravity);
    }
}

void BallScript::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !rb) return;
    const GameObject& o = *collision.other;
    const Vec2 normal = collision.contacts.empty() ? Vec2{} : collision.contacts[0].normal;

    if (o.compareTag("WallBounce")) {
        rb->setVelocity({0.0f, 0.0f});
        rb->addForce(normal * bounceForce);
        play(bounceSound);
        // The wall counts the bounce and explodes after enough of them.
        if (auto* wall = o.get<WallScript>()) ++wall->bounces;
    } else if (o.compareTag("Wall") || o.compareTag("WallLeft") || o.compareTag("WallRight") || o.compareTag("RectangleWall")) {
        if (!wallSounds.empty()) {
            // Which of the hit sounds plays is a matter of looks only.
            const int pick = scene().fxRandom().rangeInt(0, static_cast<int>(wallSounds.size()));
            play(wallSounds[static_cast<std::size_t>(pick)]);
        }
    } else if (o.compareTag("RectangleWallBounce")) {
        rb->setVelocity({rb->velocity().x, 0.0f});
        rb->addForce(normal * bounceForce);
        play(bounceSound);
        if (auto* wall = o.get<MovingWallScript>()) ++wall->bounces;
    } else if (o.compareTag("Blocker")) {
        play(explosionSound);
    }
}

void BallScript::DieSpike() {
    if (dead) return;
    if (rb) {
        rb->setVelocity({0.0f, 0.0f});
        rb->setKinematic(true);  // stuck to the spike
    }
    StopGame();
    dead = true;
}

void BallScript::DieLaser() {
    if (dead) return;
    if (rb) rb->setKinematic(false);
    StopGame();
    dead = true;
}

void BallScript::handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step) {
    SlingshotScript* script = slingshotObject.getInParent<SlingshotScript>();
    if (script) script->rb = rb;
    if (rb) {
        rb->setAngularVelocity(0.0f);
        if (SpringJoint* spring = get<SpringJoint>()) spring->setEnabled(true);

        const Vec2 v = rb->velocity();
        const float speed = v.length();
        switch (step) {
            case SpeedStep::Capped:
                if (speed >= catchSpeedCap) rb->setVelocity(v.normalized() * catchSpeedCap);
                break;
            case SpeedStep::Unit:
                rb->setVelocity(speed >= catchSpeedCap ? v.normalized() * catchSpeedCap : v.normalized());
                break;
            case SpeedStep::Still:
                rb->setVelocity({0.0f, 0.0f});
                break;
        }
    }
    // The slingshot takes the ball in its start step; its shape is off so it can never catch again.
    if (script) script->setEnabled(true);
    slingshotShape.setEnabled(false);
}

void BallScript::catchSound() {
    scoreTimer = 1.0f;
    if (slingshotSound) slingshotSound->setPitch(scorePitch);
    scorePitch += 0.05f;
    play(slingshotSound);
}

void BallScript::scoreAnimation() {
    // Which animation plays is a matter of looks only.
    scoreAnimations = scene().fxRandom().rangeInt(0, 3);
    if (!gameAnimator) return;
    constexpr std::string_view names[] = {"Grow", "Shake", "Spin"};
    gameAnimator->setTrigger(names[scoreAnimations]);
}

void BallScript::effect(const GameObject* particles, const GameObject& at) {
    if (particles) scene().spawn(*particles, at.position(), 0.0f);
}

void BallScript::breakShield() {
    stopRoutine(shieldRoutine);
    if (shieldInfo && shieldInfo->activeSelf()) shieldInfo->setActive(false);
    shield = false;
    play(shieldPop);
}

CircleShape* BallScript::ballShape() const {
    return get<CircleShape>();
}

}  // namespace lv
