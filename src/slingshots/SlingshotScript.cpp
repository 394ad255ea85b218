// The course slingshot: takes the ball on its spring, lets a finger grab and pull it, launches it at the tick
// of greatest speed, draws the band, blows up when it carries bombs and lets the ball go when the run stops.
#include "slingshots/SlingshotScript.h"

#include <nlohmann/json.hpp>

#include "colours/ColourScript.h"
#include "colours/SlingshotColour.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "shared/BallActions.h"
#include "shared/PointerOverUi.h"
#include "shared/RunState.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// The first slingshot of a run waits longer, so the touch that launched the ball cannot grab it at once.
constexpr float kStartTouchDelay = 0.5f;
constexpr float kTouchDelay = 0.1f;
constexpr float kDebrisDelay = 3.0f;
constexpr float kDropDelay = 3.1f;
// The hop a held ball makes when the run stops: one step of this force, then it falls.
constexpr Vec2 kStopHop{0.0f, 300.0f};

}  // namespace

void SlingshotScript::start() {
    // Handed the ball by its contact; what the template sets is checked once here, and a slingshot missing any of
    // it never takes the ball.
    Log& log = scene().log();
    const bool wired = checkWired(rb_, "SlingshotScript", "rb", log) &&
                       checkWired(rb_->object().get<SpringJoint>(), "SlingshotScript", "the ball's spring", log) &&
                       checkWired(wiring, "SlingshotScript", log);
    if (!wired) {
        setEnabled(false);
        return;
    }
    GameObject& ball = rb_->object();
    ball.setPosition(Vec2{wiring.hook->object().position().xy()});

    wiring.MainCircle = get<SpriteRenderer>();
    if (wiring.MainCircle) wiring.MainCircle->visible = false;
    if (wiring.lights.size() >= 3) {
        wiring.lights[0]->setEnabled(false);
        wiring.lights[1]->setEnabled(true);
        wiring.lights[2]->setEnabled(true);
    }

    if (wiring.SlingshotParticle) {
        // Templates are the game's to change: the catch burst takes this slingshot's colours.
        auto& burst = const_cast<GameObject&>(*wiring.SlingshotParticle);
        paintParticles(burst);
        scene().spawn(burst, object().position(), object().rotation());
    }

    runState(scene()).requests().shake.raise();
    wiring.slingshotAnimator->setTrigger(triggers::Open);

    leftCatapultToProjectile_ = Ray{wiring.catapultLineBack->object().position(), Vec3{}};
    setUpBand();

    runState(scene()).slingshot(SlingshotKey{}).shot = false;

    spring_ = ball.get<SpringJoint>();
    spring_->connectedBody = wiring.hook;
    spring_->distance = 0.0f;
    spring_->frequency = SlingshotShared::freq;
    pull_.begin();
    runState(scene()).hold().take();

    if (runState(scene()).slingshot().started) {
        startRoutine(TouchDelay());
    } else {
        startRoutine(StartTouchDelay());
        runState(scene()).slingshot(SlingshotKey{}).started = true;
    }
}

void SlingshotScript::fixedUpdate() {
    Scene& s = scene();
    const Input& input = s.input();
    const bool touchDown = input.touchCount() > 0;

    spring_->distance = 0.0f;

    // A finger already on the screen when the delay ends grabs at once: the test is "down", not "began".
    // The widget test is last: it is the dear one, and most ticks are settled before it.
    if (touchDown && !touched_ && canTouch_ && !IsPointerOverUIObject(s)) {
        rb_->setVelocity(Vec2{});
        pull_.grab();
        touched_ = true;
        rb_->setKinematic(true);
        runState(scene()).slingshot(SlingshotKey{}).canAim = true;
    }

    // A finger lifted over a widget does not release: the release waits for a tick with the pointer elsewhere.
    if (!touchDown && pull_.pressed() && !IsPointerOverUIObject(s)) {
        pull_.release(distance(rb_->position(), wiring.hook->position()));
        rb_->setKinematic(false);
        runState(scene()).slingshot(SlingshotKey{}).canAim = false;
    }

    if (pull_.pressed() && touchDown)
        if (Camera* camera = s.mainCamera())
            rb_->setPosition(pull_.clamp(wiring.hook->position(), camera->screenToWorld(input.touches().front().position),
                                         fingerPullSensitivity(s)));

    if (pull_.launching()) {
        if (exploding_) {
            stopRoutine(bangHandle_);
            exploding_ = false;
        }
        // The spring has just carried the ball past the anchor: keep the fastest tick's velocity and let go.
        if (const std::optional<Vec2> launch = pull_.tick(rb_->velocity())) {
            s.recorder().record("launch", [&] {
                return nlohmann::json{{"from", "slingshot"}, {"pullLength", pull_.length()}, {"speed", launch->length()}};
            });
            runState(scene()).slingshot(SlingshotKey{}).shot = true;
            rb_->setVelocity(*launch);
            spring_->setEnabled(false);
            hideBand();
            wiring.slingshotAnimator->setTrigger(triggers::End);
            runState(scene()).hold().letGo();
            if (wiring.bombTimer && wiring.bombTimer->isPlaying()) wiring.bombTimer->stop();
            setEnabled(false);
        }
    }
}

void SlingshotScript::update() {
    const Vec3 ballPos = rb_->object().position();
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) line->setPoint(0, line->object().position());
    const Vec3 back = wiring.catapultLineBack->object().position();
    leftCatapultToProjectile_.direction = Vec3{Vec2{ballPos.x - back.x, ballPos.y - back.y}.normalized(), 0.0f};
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) line->setPoint(1, ballPos);

    if (runState(scene()).ball().stop) {
        pull_.drop();
        runState(scene()).hold().letGo();
        runState(scene()).slingshot(SlingshotKey{}).shot = true;
        spring_->setEnabled(false);
        hideBand();
        rb_->setVelocity(Vec2{});
        rb_->addForce(kStopHop);
        setEnabled(false);
    }
}

void SlingshotScript::setUpBand() {
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) {
        line->setPoint(0, line->object().position());
        line->setEnabled(true);
    }
    const Vec3 back = wiring.catapultLineBack->object().position();
    const Vec2 toBall = rb_->object().position().xy() - back.xy();
    leftCatapultToProjectile_.direction = Vec3{toBall.normalized(), 0.0f};
    // The band's end: the ball's x and y, at the depth of the back line.
    const Vec3 end = leftCatapultToProjectile_.getPoint(toBall.length());
    for (LineStrip* line : {wiring.catapultLineFront, wiring.catapultLineBack}) line->setPoint(1, end);
}

void SlingshotScript::hideBand() {
    // Also reached by a bomb's routine on a slingshot that never held the ball, whose wiring was never checked.
    if (wiring.catapultLineFront) wiring.catapultLineFront->setEnabled(false);
    if (wiring.catapultLineBack) wiring.catapultLineBack->setEnabled(false);
}

void SlingshotScript::paintParticles(GameObject& particleTemplate) const {
    auto* effect = particleTemplate.get<ParticleEffect>();
    if (!effect) return;
    if (wiring.isSafety) {
        effect->setStartColourRandomBetween(ColourScript::GetSafetyColour(0), ColourScript::GetSafetyColour(1));
        return;
    }
    const SlingshotColour* colours = get<SlingshotColour>();
    const std::int32_t a = colours ? colours->slingshotColour() : 0;
    const std::int32_t b = colours ? colours->slingshotColour2() : 0;
    effect->setStartColourRandomBetween(ColourScript::GetSlingshotColour(a), ColourScript::GetSlingshotColour(b));
}

void SlingshotScript::Explode() {
    bangHandle_ = startRoutine(Bang());
    startRoutine(Debris());
    if (!watchingView) {
        watchingView = true;
        startRoutine(WatchView());
    }
}

void SlingshotScript::NotVisible() {
    onScreen_ = false;
}

void SlingshotScript::HideShop() {
    scene().destroy(object());
}

Routine SlingshotScript::StartTouchDelay() {
    co_await waitSeconds(kStartTouchDelay);
    canTouch_ = true;
}

Routine SlingshotScript::TouchDelay() {
    co_await waitSeconds(kTouchDelay);
    canTouch_ = true;
}

Routine SlingshotScript::Bang() {
    exploding_ = true;
    co_await waitSeconds(kDropDelay);
    pull_.drop();
    runState(scene()).slingshot(SlingshotKey{}).shot = true;
    if (spring_) spring_->setEnabled(false);
    hideBand();
    runState(scene()).hold().letGo();
    if (rb_) rb_->setKinematic(false);
    if (wiring.bombTimer && wiring.bombTimer->isPlaying()) wiring.bombTimer->stop();
    setEnabled(false);
}

Routine SlingshotScript::Debris() {
    co_await waitSeconds(kDebrisDelay);
    if (!onScreen_) co_return;
    Scene& s = scene();
    for (GameObject* arm : wiring.Arms) {
        if (!arm) continue;
        if (wiring.ExplosionParticle) {
            auto& burst = const_cast<GameObject&>(*wiring.ExplosionParticle);
            paintParticles(burst);
            s.spawn(burst, arm->position(), 0.0f);
        }
        arm->setActive(false);
    }
    if (BallActions* ball = s.find<BallActions>()) ball->BOOM();
    runState(scene()).requests().shake.raise();
}

Routine SlingshotScript::WatchView() {
    // The view only climbs: once the slingshot is below its bottom edge it is gone for good.
    while (object().position().y >= runState(scene()).camera().cameraPos.y - runState(scene()).camera().cameraHeight / 2.0f)
        co_await nextFrame();
    NotVisible();
}

}  // namespace lv
