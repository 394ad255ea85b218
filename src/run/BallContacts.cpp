// The ball's contacts: each is handed to what the ball meets, which answers with one of the ball's actions below.
#include "run/BallContacts.h"

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "run/BallScript.h"
#include "shared/Haptics.h"
#include "shared/MetByBall.h"
#include "shared/RunScreen.h"
#include "shared/RunState.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

namespace {

// A new course slingshot stands this far above the ball after a shop or safety-net catch.
constexpr float kSlingshotAboveBall = 5.0f;

// The catch-sound pitch falls back to 1 after this many seconds' worth of physics ticks without a catch.
constexpr float kScoreTimerStep = 0.007f;

}  // namespace

void BallContacts::awake() {
    ball_ = get<BallScript>();
    rb_ = object().body();
    checkWired(ball_, "BallContacts", "ball", scene().log());
    checkWired(rb_, "BallContacts", "rb", scene().log());
}

void BallContacts::fixedUpdate() {
    if (scoreTimer_ > 0.0f)
        scoreTimer_ -= kScoreTimerStep;
    else if (scorePitch_ != 1.0f)
        scorePitch_ = 1.0f;
}

void BallContacts::onTriggerEnter(Shape& other) {
    if (!ball_) return;
    if (MetByBall* met = other.object().get<MetByBall>()) met->ballEntered(*this, other);
}

void BallContacts::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !rb_) return;
    if (MetByBall* met = collision.other->get<MetByBall>()) met->ballHit(*this, collision);
}

void BallContacts::BOOM() {
    ball_->BOOM();
}

void BallContacts::bounceOff(Vec2 normal, bool keepSideways) {
    rb_->setVelocity({keepSideways ? rb_->velocity().x : 0.0f, 0.0f});
    rb_->addForce(normal * bounceForce);
    play(wiring.bounceSound);
}

void BallContacts::knock() {
    if (wiring.wallSounds.empty()) return;
    // Which of the hit sounds plays is a matter of looks only.
    const int pick = scene().fxRandom().rangeInt(0, static_cast<int>(wiring.wallSounds.size()));
    play(wiring.wallSounds[static_cast<std::size_t>(pick)]);
}

BallActions::Catch BallContacts::catchBySlingshot(GameObject& o, Shape& shape) {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    // A ball already held ignores every other slingshot.
    if (state.hold().inSlingshot()) return Catch::Refused;
    run.slingshotPos = o.position();
    state.hold().take();
    Catch caught = Catch::Scored;
    if (!run.started) {
        // The first catch of a run, and the first after each stop, scores nothing and leaves the camera target.
        run.started = true;
        handOver(o, shape, SpeedStep::Unit);
        caught = Catch::Unscored;
    } else {
        handOver(o, shape, SpeedStep::Capped);
        state.aimCamera(o.position().y);
        run.score += state.powerUps().doubleCoins;
        scoreAnimation();
    }
    scene().recorder().record("catch", [&] {
        const Vec3 at = o.position();
        return nlohmann::json{{"x", at.x}, {"y", at.y}, {"score", run.score}};
    });
    catchSound();
    buzz(scene(), Buzz::Catch);
    return caught;
}

void BallContacts::catchByShop(GameObject& o, Shape& shape, const GameObject* exitSlingshot) {
    RunState& state = runState(scene());
    state.ball(BallKey{}).slingshotPos = o.position();
    ball_->startRoutine(ball_->PlaySound());
    if (RunScreen* screen = ball_->screen()) screen->ShowShop();
    ball_->shopVisited();
    state.hold().take();
    handOver(o, shape, SpeedStep::Unit);
    play(wiring.slingshotSound);
    // The shop may name its own slingshot to leave it by; a course slingshot otherwise.
    const GameObject* next = exitSlingshot ? exitSlingshot : ball_->wiring.slingshot;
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
    play(wiring.itemSound);
    const Vec3 at = object().position();
    if (ball_->wiring.slingshot) scene().spawn(*ball_->wiring.slingshot, Vec3{at.x, at.y + kSlingshotAboveBall, 0.0f}, 0.0f);
    run.slingshotPos = o.position();
    catchSound();
}

void BallContacts::takeGems(int worth, const GameObject& gem) {
    RunState& state = runState(scene());
    BallShared& run = state.ball(BallKey{});
    const int value = worth * state.powerUps().doubleCoins;
    run.score += value;
    scene().recorder().record("gem", [&] { return nlohmann::json{{"tag", gem.tag()}, {"value", value}}; });
    scoreAnimation();
    play(wiring.gemSound);
}

void BallContacts::takePowerUp(PowerUp kind, const GameObject& pickUp) {
    scene().recorder().record("pickup", [&] { return nlohmann::json{{"tag", pickUp.tag()}}; });
    ball_->SetPowerUp(kind, PowerUpSource::Pickup, BallScript::pickUpAimerSeconds);
}

bool BallContacts::shieldTakes() {
    RunState& state = runState(scene());
    if (!state.powerUps().shield) return false;
    ball_->BreakShield();
    state.requests().shake.raise();
    return true;
}

void BallContacts::dieStuckTo(GameObject& spike) {
    // The ball sticks to the spike and is carried along with it.
    object().setParent(&spike);
    ball_->DieSpike();
    runState(scene()).aimCamera(spike.position().y);
    play(wiring.spikeSound);
    switchOffBallShape();
}

void BallContacts::dieBurnt(const GameObject& beam) {
    switchOffBallShape();
    runState(scene()).aimCamera(beam.position().y);
    if (rb_) {
        rb_->setVelocity({0.0f, 0.0f});
        rb_->addForce({0.0f, BallScript::laserLift});
    }
    play(wiring.laserBurn);
    ball_->DieLaser();
}

void BallContacts::handOver(GameObject& slingshotObject, Shape& slingshotShape, SpeedStep step) {
    SlingshotScript* script = slingshotObject.getInParent<SlingshotScript>();
    if (script && rb_) script->handBall(*rb_);
    if (rb_) {
        rb_->setAngularVelocity(0.0f);
        if (SpringJoint* spring = get<SpringJoint>()) {
            // From this tick on the spring pulls towards the catching slingshot. Its start step, which takes the
            // ball, runs only after every physics tick of the frame; until then the spring must not pull towards
            // the slingshot the ball came from.
            if (script) {
                spring->connectedBody = script->wiring.hook;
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
    scoreTimer_ = 1.0f;
    if (wiring.slingshotSound) wiring.slingshotSound->setPitch(scorePitch_);
    scorePitch_ += 0.05f;
    play(wiring.slingshotSound);
}

void BallContacts::scoreAnimation() {
    // Which animation plays is a matter of looks only.
    const int which = scene().fxRandom().rangeInt(0, 3);
    if (RunScreen* screen = ball_->screen()) screen->ScoreAnimation(which);
}

void BallContacts::play(AudioSource* sound) {
    if (sound) sound->play();
}

void BallContacts::switchOffBallShape() {
    if (CircleShape* shape = get<CircleShape>()) shape->setEnabled(false);
}

}  // namespace lv
