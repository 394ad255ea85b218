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
    const bool wired = checkWired(rb, "SlingshotScript", "rb", log) && checkWired(hook, "SlingshotScript", "hook", log) &&
                       checkWired(rb->object().get<SpringJoint>(), "SlingshotScript", "the ball's spring", log) &&
                       checkWired(catapultLineFront, "SlingshotScript", "catapultLineFront", log) &&
                       checkWired(catapultLineBack, "SlingshotScript", "catapultLineBack", log) &&
                       checkWired(slingshotAnimator, "SlingshotScript", "slingshotAnimator", log);
    if (!wired) {
        setEnabled(false);
        return;
    }
    GameObject& ball = rb->object();
    ball.setPosition(Vec2{hook->object().position().xy()});

    MainCircle = get<SpriteRenderer>();
    if (MainCircle) MainCircle->visible = false;
    if (lights.size() >= 3) {
        lights[0]->setEnabled(false);
        lights[1]->setEnabled(true);
        lights[2]->setEnabled(true);
    }

    if (SlingshotParticle) {
        // Templates are the game's to change: the catch burst takes this slingshot's colours.
        auto& burst = const_cast<GameObject&>(*SlingshotParticle);
        paintParticles(burst);
        scene().spawn(burst, object().position(), object().rotation());
    }

    runState(scene()).requests().shake.raise();
    slingshotAnimator->setTrigger(triggers::Open);

    leftCatapultToProjectile = Ray{catapultLineBack->object().position(), Vec3{}};
    setUpBand();

    runState(scene()).slingshot(SlingshotKey{}).shot = false;

    spring = ball.get<SpringJoint>();
    spring->connectedBody = hook;
    spring->distance = 0.0f;
    spring->frequency = SlingshotShared::freq;
    pull.begin();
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

    spring->distance = 0.0f;

    // A finger already on the screen when the delay ends grabs at once: the test is "down", not "began".
    // The widget test is last: it is the dear one, and most ticks are settled before it.
    if (touchDown && !touched && canTouch && !IsPointerOverUIObject(s)) {
        rb->setVelocity(Vec2{});
        pull.grab();
        touched = true;
        rb->setKinematic(true);
        runState(scene()).slingshot(SlingshotKey{}).canAim = true;
    }

    // A finger lifted over a widget does not release: the release waits for a tick with the pointer elsewhere.
    if (!touchDown && pull.pressed() && !IsPointerOverUIObject(s)) {
        pull.release(distance(rb->position(), hook->position()));
        rb->setKinematic(false);
        runState(scene()).slingshot(SlingshotKey{}).canAim = false;
    }

    if (pull.pressed() && touchDown)
        if (Camera* camera = s.mainCamera())
            rb->setPosition(pull.clamp(hook->position(), camera->screenToWorld(input.touches().front().position),
                                       playerSettings(s).pullSensitivity()));

    if (pull.launching()) {
        if (exploding) {
            stopRoutine(bangHandle);
            exploding = false;
        }
        // The spring has just carried the ball past the anchor: keep the fastest tick's velocity and let go.
        if (const std::optional<Vec2> launch = pull.tick(rb->velocity())) {
            s.recorder().record("launch", [&] {
                return nlohmann::json{{"from", "slingshot"}, {"pullLength", pull.length()}, {"speed", launch->length()}};
            });
            runState(scene()).slingshot(SlingshotKey{}).shot = true;
            rb->setVelocity(*launch);
            spring->setEnabled(false);
            hideBand();
            slingshotAnimator->setTrigger(triggers::End);
            runState(scene()).hold().letGo();
            if (bombTimer && bombTimer->isPlaying()) bombTimer->stop();
            setEnabled(false);
        }
    }
}

void SlingshotScript::update() {
    const Vec3 ballPos = rb->object().position();
    for (LineStrip* line : {catapultLineFront, catapultLineBack}) line->setPoint(0, line->object().position());
    const Vec3 back = catapultLineBack->object().position();
    leftCatapultToProjectile.direction = Vec3{Vec2{ballPos.x - back.x, ballPos.y - back.y}.normalized(), 0.0f};
    for (LineStrip* line : {catapultLineFront, catapultLineBack}) line->setPoint(1, ballPos);

    if (runState(scene()).ball().stop) {
        pull.drop();
        runState(scene()).hold().letGo();
        runState(scene()).slingshot(SlingshotKey{}).shot = true;
        spring->setEnabled(false);
        hideBand();
        rb->setVelocity(Vec2{});
        rb->addForce(kStopHop);
        setEnabled(false);
    }
}

void SlingshotScript::setUpBand() {
    for (LineStrip* line : {catapultLineFront, catapultLineBack}) {
        line->setPoint(0, line->object().position());
        line->setEnabled(true);
    }
    const Vec3 back = catapultLineBack->object().position();
    const Vec2 toBall = rb->object().position().xy() - back.xy();
    leftCatapultToProjectile.direction = Vec3{toBall.normalized(), 0.0f};
    // The band's end: the ball's x and y, at the depth of the back line.
    const Vec3 end = leftCatapultToProjectile.getPoint(toBall.length());
    for (LineStrip* line : {catapultLineFront, catapultLineBack}) line->setPoint(1, end);
}

void SlingshotScript::hideBand() {
    // Also reached by a bomb's routine on a slingshot that never held the ball, whose wiring was never checked.
    if (catapultLineFront) catapultLineFront->setEnabled(false);
    if (catapultLineBack) catapultLineBack->setEnabled(false);
}

void SlingshotScript::paintParticles(GameObject& particleTemplate) const {
    auto* effect = particleTemplate.get<ParticleEffect>();
    if (!effect) return;
    if (isSafety) {
        effect->setStartColourRandomBetween(ColourScript::GetSafetyColour(0), ColourScript::GetSafetyColour(1));
        return;
    }
    const SlingshotColour* colours = get<SlingshotColour>();
    const std::int32_t a = colours ? colours->slingshotColour() : 0;
    const std::int32_t b = colours ? colours->slingshotColour2() : 0;
    effect->setStartColourRandomBetween(ColourScript::GetSlingshotColour(a), ColourScript::GetSlingshotColour(b));
}

void SlingshotScript::Explode() {
    bangHandle = startRoutine(Bang());
    startRoutine(Debris());
    if (!watchingView) {
        watchingView = true;
        startRoutine(WatchView());
    }
}

void SlingshotScript::NotVisible() {
    onScreen = false;
}

void SlingshotScript::HideShop() {
    scene().destroy(object());
}

Routine SlingshotScript::StartTouchDelay() {
    co_await waitSeconds(kStartTouchDelay);
    canTouch = true;
}

Routine SlingshotScript::TouchDelay() {
    co_await waitSeconds(kTouchDelay);
    canTouch = true;
}

Routine SlingshotScript::Bang() {
    exploding = true;
    co_await waitSeconds(kDropDelay);
    pull.drop();
    runState(scene()).slingshot(SlingshotKey{}).shot = true;
    if (spring) spring->setEnabled(false);
    hideBand();
    runState(scene()).hold().letGo();
    if (rb) rb->setKinematic(false);
    if (bombTimer && bombTimer->isPlaying()) bombTimer->stop();
    setEnabled(false);
}

Routine SlingshotScript::Debris() {
    co_await waitSeconds(kDebrisDelay);
    if (!onScreen) co_return;
    Scene& s = scene();
    for (GameObject* arm : Arms) {
        if (!arm) continue;
        if (ExplosionParticle) {
            auto& burst = const_cast<GameObject&>(*ExplosionParticle);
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
