// The ball's contacts, one handler per tag of what it meets.
#include "run/BallContacts.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "course/ObjectSpawner.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "run/BallScript.h"
#include "shared/Haptics.h"
#include "shared/RunScreen.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/shopSlingshotScript.h"

namespace lv {

namespace {

// Gem values and the gems' places in itemParticles; the power-ups' places follow, as their table says.
enum ItemEffect { kCoin1, kCoin2, kCoin3 };
constexpr int kGemWorth[] = {1, 2, 5};

// A new course slingshot stands this far above the ball after a shop or safety-net catch.
constexpr float kSlingshotAboveBall = 5.0f;

// The catch-sound pitch falls back to 1 after this many seconds' worth of physics ticks without a catch.
constexpr float kScoreTimerStep = 0.007f;

struct TriggerRule {
    std::string_view tag;
    void (*enter)(BallContacts&, GameObject&, Shape&);
};

}  // namespace

// Which handler a trigger's tag calls; a tag not listed does nothing to the ball.
struct BallContacts::Rules {
    static constexpr TriggerRule triggers[] = {
        {tags::Slingshot, [](BallContacts& c, GameObject& o, Shape& s) { c.catchBySlingshot(o, s); }},
        {tags::Shop, [](BallContacts& c, GameObject& o, Shape& s) { c.catchByShop(o, s); }},
        {tags::SafetyNet, [](BallContacts& c, GameObject& o, Shape& s) { c.catchByNet(o, s); }},
        {tags::Coin1, [](BallContacts& c, GameObject& o, Shape&) { c.takeGem(o, kCoin1); }},
        {tags::Coin2, [](BallContacts& c, GameObject& o, Shape&) { c.takeGem(o, kCoin2); }},
        {tags::Coin3, [](BallContacts& c, GameObject& o, Shape&) { c.takeGem(o, kCoin3); }},
        {tags::Spike, [](BallContacts& c, GameObject& o, Shape&) { c.hitSpike(o); }},
        {tags::Laser, [](BallContacts& c, GameObject& o, Shape&) { c.hitLaser(o); }},
    };
};

void BallContacts::awake() {
    ball_ = get<BallScript>();
    rb_ = object().body();
    checkWired(ball_, "BallContacts", "ball", scene().log());
    checkWired(rb_, "BallContacts", "rb", scene().log());
}

void BallContacts::fixedUpdate() {
    if (scoreTimer > 0.0f)
        scoreTimer -= kScoreTimerStep;
    else if (scorePitch != 1.0f)
        scorePitch = 1.0f;
}

void BallContacts::onTriggerEnter(Shape& other) {
    if (!ball_) return;
    GameObject& o = other.object();
    for (const TriggerRule& rule : Rules::triggers) {
        if (o.compareTag(rule.tag)) {
            rule.enter(*this, o, other);
            return;
        }
    }
    for (const PowerUpDef& d : kPowerUps)
        if (o.compareTag(d.tag)) {
            takePowerUp(o, d.kind);
            return;
        }
}

void BallContacts::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !rb_) return;
    const GameObject& o = *collision.other;
    const Vec2 normal = collision.contacts.empty() ? Vec2{} : collision.contacts[0].normal;

    if (o.compareTag(tags::WallBounce)) {
        rb_->setVelocity({0.0f, 0.0f});
        rb_->addForce(normal * bounceForce);
        play(bounceSound);  // the wall counts the bounce itself and explodes after enough of them
    } else if (o.compareTag(tags::Wall) || o.compareTag(tags::WallLeft) || o.compareTag(tags::WallRight) ||
               o.compareTag(tags::RectangleWall)) {
        if (!wallSounds.empty()) {
            // Which of the hit sounds plays is a matter of looks only.
            const int pick = scene().fxRandom().rangeInt(0, static_cast<int>(wallSounds.size()));
            play(wallSounds[static_cast<std::size_t>(pick)]);
        }
    } else if (o.compareTag(tags::RectangleWallBounce)) {
        rb_->setVelocity({rb_->velocity().x, 0.0f});
        rb_->addForce(normal * bounceForce);
        play(bounceSound);
    } else if (o.compareTag(tags::Blocker)) {
        ball_->BOOM();
    }
}

void BallContacts::catchBySlingshot(GameObject& o, Shape& shape) {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    // A ball already held ignores every other slingshot.
    if (state.hold().inSlingshot()) return;
    run.slingshotPos = o.position();
    state.hold().take();
    if (!run.started) {
        // The first catch of a run, and the first after each stop, scores nothing and leaves the camera target.
        run.started = true;
        handOver(o, shape, SpeedStep::Unit);
    } else {
        handOver(o, shape, SpeedStep::Capped);
        state.aimCamera(o.position().y);
        // A moving slingshot stops once it holds the ball.
        if (ObjectSpawner* spawner = o.get<ObjectSpawner>()) spawner->stop();
        run.score += state.powerUps().doubleCoins;
        scoreAnimation();
    }
    scene().recorder().record("catch", [&] {
        const Vec3 at = o.position();
        return nlohmann::json{{"x", at.x}, {"y", at.y}, {"score", run.score}};
    });
    catchSound();
    buzz(scene(), Buzz::Catch);
}

void BallContacts::catchByShop(GameObject& o, Shape& shape) {
    RunState& state = runState(scene());
    state.ball(BallKey{}).slingshotPos = o.position();
    ball_->startRoutine(ball_->PlaySound());
    if (RunScreen* screen = ball_->screen()) screen->ShowShop();
    ball_->hidShop = true;
    state.hold().take();
    handOver(o, shape, SpeedStep::Unit);
    play(slingshotSound);
    // The shop slingshot may name its own slingshot to leave the shop by; the course slingshot otherwise.
    const shopSlingshotScript* shop = o.getInParent<shopSlingshotScript>();
    const GameObject* next = shop && shop->exitSlingshot ? shop->exitSlingshot : ball_->slingshot;
    const Vec3 at = object().position();
    if (next) scene().spawn(*next, Vec3{at.x, at.y + kSlingshotAboveBall, 0.0f}, 0.0f);
    scene().recorder().record("shop_open", [&] { return nlohmann::json{{"balance", state.wallet().balance()}}; });
}

void BallContacts::catchByNet(GameObject& o, Shape& shape) {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    // The net catches only a falling ball, never one a slingshot holds. Nothing is scored.
    if (state.hold().inSlingshot()) return;
    state.safetyNet().gone();
    state.hold().take();
    handOver(o, shape, SpeedStep::Still);
    state.aimCamera(o.position().y);
    play(itemSound);
    const Vec3 at = object().position();
    if (ball_->slingshot) scene().spawn(*ball_->slingshot, Vec3{at.x, at.y + kSlingshotAboveBall, 0.0f}, 0.0f);
    run.slingshotPos = o.position();
    catchSound();
}

void BallContacts::takeGem(GameObject& o, int kind) {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    const int value = kGemWorth[kind] * state.powerUps().doubleCoins;
    run.score += value;
    scene().recorder().record("gem", [&] { return nlohmann::json{{"tag", o.tag()}, {"value", value}}; });
    effect(itemParticles[kind], o);
    scoreAnimation();
    play(gemSound);
    scene().destroy(o);
}

void BallContacts::takePowerUp(GameObject& o, PowerUp kind) {
    scene().recorder().record("pickup", [&] { return nlohmann::json{{"tag", o.tag()}}; });
    ball_->SetPowerUp(kind, PowerUpSource::Pickup, BallScript::pickUpAimerSeconds);
    // Every power-up is taken the same way, whatever it grants: its sparkle where it stood, gone. The power-up's
    // start sounds itself.
    effect(itemParticles[static_cast<std::size_t>(powerUp(kind).pickUpEffect)], o);
    scene().destroy(o);
}

void BallContacts::hitSpike(GameObject& o) {
    RunState& state = runState(scene());
    if (state.powerUps().shield) {
        ball_->BreakShield();
        effect(spikeParticles, o);
        state.requests().shake.raise();
        scene().destroy(o);
        return;
    }
    // The ball sticks to the spike and is carried along with it.
    object().setParent(&o);
    ball_->DieSpike();
    state.aimCamera(o.position().y);
    play(spikeSound);
    switchOffBallShape();
}

void BallContacts::hitLaser(GameObject& o) {
    RunState& state = runState(scene());
    if (state.powerUps().shield) {
        // The laser stays; the ball flies on.
        ball_->BreakShield();
        state.requests().shake.raise();
        return;
    }
    switchOffBallShape();
    state.aimCamera(o.position().y);
    if (rb_) {
        rb_->setVelocity({0.0f, 0.0f});
        rb_->addForce({0.0f, BallScript::laserLift});
    }
    play(laserBurn);
    ball_->DieLaser();
}

void BallContacts::handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step) {
    SlingshotScript* script = slingshotObject.getInParent<SlingshotScript>();
    if (script) script->rb = rb_;
    if (rb_) {
        rb_->setAngularVelocity(0.0f);
        if (SpringJoint* spring = get<SpringJoint>()) {
            // From this tick on the spring pulls towards the catching slingshot. Its start step, which takes the
            // ball, runs only after every physics tick of the frame; until then the spring must not pull towards
            // the slingshot the ball came from.
            if (script) {
                spring->connectedBody = script->hook;
                spring->distance = 0.0f;
                spring->frequency = SlingshotShared::freq;
            }
            spring->setEnabled(true);
        }

        const Vec2 v = rb_->velocity();
        const float speed = v.length();
        constexpr float cap = BallScript::catchSpeedCap;
        switch (step) {
            case SpeedStep::Capped:
                if (speed >= cap) rb_->setVelocity(v.normalized() * cap);
                break;
            case SpeedStep::Unit:
                rb_->setVelocity(speed >= cap ? v.normalized() * cap : v.normalized());
                break;
            case SpeedStep::Still:
                rb_->setVelocity({0.0f, 0.0f});
                break;
        }
    }
    // The slingshot takes the ball in its start step; its shape is off so it can never catch again.
    if (script) script->setEnabled(true);
    slingshotShape.setEnabled(false);
}

void BallContacts::catchSound() {
    scoreTimer = 1.0f;
    if (slingshotSound) slingshotSound->setPitch(scorePitch);
    scorePitch += 0.05f;
    play(slingshotSound);
}

void BallContacts::scoreAnimation() {
    // Which animation plays is a matter of looks only.
    scoreAnimations = scene().fxRandom().rangeInt(0, 3);
    if (RunScreen* screen = ball_->screen()) screen->ScoreAnimation(scoreAnimations);
}

void BallContacts::effect(const GameObject* particles, const GameObject& at) {
    if (particles) scene().spawn(*particles, at.position(), 0.0f);
}

void BallContacts::play(AudioSource* sound) {
    if (sound) sound->play();
}

void BallContacts::switchOffBallShape() {
    if (CircleShape* shape = get<CircleShape>()) shape->setEnabled(false);
}

}  // namespace lv
