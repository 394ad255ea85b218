// The course slingshot: touch delays, grab and release, the drag limit, the launch, bombs and the run stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "colours/ColourScript.h"
#include "colours/SlingshotColour.h"
#include "course/CameraMover.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/Widgets.h"
#include "run/BallContacts.h"
#include "run/BallScript.h"
#include "scene/BallTuning.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "shared/KeysForTools.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"

namespace lv {
namespace {

namespace t = ballTuning;

// The view is 10 units tall on a 540 x 960 screen: 96 pixels a unit, the origin at the screen's centre.
constexpr float kPixelsPerUnit = 96.0f;
Vec2 screenAt(Vec2 world) {
    return {270.0f + world.x * kPixelsPerUnit, 480.0f - world.y * kPixelsPerUnit};
}

// Course slingshots from the real template, a ball with the real tuning and a camera. The ball starts inside the
// first slingshot's trigger, so its own contact hands it over on the first physics step, as in the game.
struct SlingshotWorld {
    test::TestWorld w;
    GameObject* ball = nullptr;
    Body* ballBody = nullptr;
    GameObject* slingObject = nullptr;
    SlingshotScript* sling = nullptr;
    SlingshotScript* nextSling = nullptr;

    explicit SlingshotWorld(bool firstOfRun = true, bool withNext = false) {
        w.state().ball(KeysForTools::ball()).stop = false;
        w.state().hold().letGo();
        w.state().slingshot(KeysForTools::slingshot()).canAim = false;
        w.state().ball(KeysForTools::ball()).started = true;
        w.state().ball(KeysForTools::ball()).score = 0;
        w.state().slingshot(KeysForTools::slingshot()).started = !firstOfRun;
        w.state().requests().shake = {};
        w.state().camera(KeysForTools::camera()).cameraPos = {0.0f, 0.0f};
        w.state().camera(KeysForTools::camera()).cameraHeight = 10.0f;
        w.load([&](Scene& s) {
            GameObject& cam = s.create("Main Camera");
            cam.add<Camera>().orthographicSize = 5.0f;
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            SceneParts parts;
            buildSlingshotTemplate(s, parts);
            slingObject = &s.spawn(*parts.slingshotTemplate, Vec3{0.0f, 0.0f, 0.0f});
            sling = slingObject->get<SlingshotScript>();
            if (withNext) nextSling = s.spawn(*parts.slingshotTemplate, Vec3{0.0f, 4.0f, 0.0f}).get<SlingshotScript>();

            ball = &s.create("Ball");
            ball->setTag(tags::Player);
            ball->setPosition(Vec2{0.0f, -0.3f});
            ballBody = &ball->add<Body>();
            ballBody->gravityScale = t::gravityScale;
            ballBody->mass = t::mass;
            ball->add<CircleShape>().radius = t::radius;
            auto& spring = ball->add<SpringJoint>();
            spring.dampingRatio = t::springDamping;
            spring.setEnabled(false);
            // Stored disabled, the ball's scripts run no ticks but its contacts still hand the ball over.
            auto& script = ball->add<BallScript>();
            script.wiring.rb = ballBody;
            script.wiring.explosionSound = &ball->add<AudioSource>(std::string(sounds::explosion));
            script.setEnabled(false);
            ball->add<BallContacts>().setEnabled(false);

            // A widget in the top-left corner, like the pause button.
            auto& img = s.create("Pause").add<Image>();
            img.rect.anchor = {0.0f, 0.0f};
            img.rect.pivot = {0.0f, 0.0f};
            img.rect.size = {100.0f, 100.0f};
        });
    }

    // The first physics step (the second frame): the ball's contact enables the slingshot, whose start takes the ball.
    void catchBall() {
        ASSERT_TRUE(w.until([&] { return sling->enabled(); }, 3));
        w.frames(1);
        ASSERT_EQ(sling->ball(), ballBody);
    }
    Vec2 anchor() const { return sling->wiring.hook->position(); }
    void pull(Vec2 fromAnchor, int frames = 3) {
        w.finger.down(screenAt(anchor() + fromAnchor));
        w.frames(frames);
        w.finger.up();
    }
    bool played(std::string_view clip) const {
        const auto& log = w.services.audio->playLog();
        return std::any_of(log.begin(), log.end(), [&](const auto& p) { return p.clip == clip; });
    }
    bool armsStanding() const {
        return std::all_of(sling->wiring.Arms.begin(), sling->wiring.Arms.end(), [](GameObject* a) { return a->activeSelf(); });
    }
    bool triggered(const SlingshotScript& s, std::string_view name) const {
        const auto& trig = s.wiring.slingshotAnimator->triggersReceived();
        return std::find(trig.begin(), trig.end(), name) != trig.end();
    }
};

TEST(SlingshotScript, TakesTheBallOnItsSpringAtTheAnchor) {
    SlingshotWorld f;
    f.catchBall();
    EXPECT_TRUE(f.w.state().hold().inSlingshot());
    EXPECT_TRUE(f.w.state().requests().shake.raised());
    EXPECT_FALSE(f.sling->wiring.MainCircle->visible);
    EXPECT_FALSE(f.sling->wiring.lights[0]->enabled());
    EXPECT_TRUE(f.sling->wiring.lights[1]->enabled() && f.sling->wiring.lights[2]->enabled());
    auto* spring = f.ball->get<SpringJoint>();
    EXPECT_TRUE(spring->enabled());
    EXPECT_EQ(spring->connectedBody, f.sling->wiring.hook);
    EXPECT_FLOAT_EQ(spring->frequency, SlingshotShared::freq);
    EXPECT_TRUE(f.triggered(*f.sling, "Open"));
    EXPECT_TRUE(f.sling->wiring.catapultLineFront->enabled());
    f.w.seconds(1.0f);
    // Resting on the spring, sagging a little; the band runs from each arm to the ball.
    EXPECT_LT(distance(f.ball->position().xy(), f.anchor()), 0.1f);
    for (LineStrip* line : {f.sling->wiring.catapultLineFront, f.sling->wiring.catapultLineBack}) {
        EXPECT_EQ(line->points[0], line->object().position());
        EXPECT_EQ(line->points[1], f.ball->position());
    }
}

// The catch hands the ball to the new slingshot's spring on the tick of the contact, whatever the frame rate: a frame
// that runs several physics ticks must not let the spring pull towards the slingshot the ball came from.
TEST(SlingshotScript, ACatchHoldsTheBallCalmlyAtEveryFrameRate) {
    const struct {
        const char* name;
        float dt;
    } cases[] = {{"25 fps", 1.0f / 25.0f},
                 {"30 fps", 1.0f / 30.0f},
                 {"60 fps", 1.0f / 60.0f},
                 {"144 fps", 1.0f / 144.0f},
                 {"a 0.1 s stall", 0.1f}};
    for (const auto& c : cases) {
        SlingshotWorld f;
        f.w.dt = c.dt;
        // The ball left a slingshot six units below: its spring, off in flight, still points there.
        GameObject& previous = f.w.s().create("Previous Hook");
        previous.setPosition(Vec2{0.0f, -6.0f});
        Body& previousHook = previous.add<Body>();
        previousHook.setKinematic(true);
        f.ball->get<SpringJoint>()->connectedBody = &previousHook;
        f.ballBody->setVelocity({0.0f, 3.0f});

        float fastest = 0.0f;
        float widestSwing = 0.0f;
        for (float t = 0.0f; t < 1.0f; t += c.dt) {
            f.w.frames(1);
            if (f.sling->ball() != f.ballBody || !f.sling->hasStarted()) continue;
            fastest = std::max(fastest, f.ballBody->velocity().length());
            widestSwing = std::max(widestSwing, distance(f.ball->position().xy(), f.anchor()));
        }
        ASSERT_EQ(f.sling->ball(), f.ballBody) << c.name;
        EXPECT_LE(fastest, BallScript::catchSpeedCap + 0.5f) << c.name;
        EXPECT_LT(widestSwing, 0.5f) << c.name;
    }
}

TEST(SlingshotScript, CatchBurstTakesTheSlingshotsTwoColoursOrTheSafetyColours) {
    for (bool safety : {false, true}) {
        SlingshotWorld f;
        f.sling->wiring.isSafety = safety;
        f.catchBall();
        ParticleEffect* burst = nullptr;
        for (auto* p : f.w.s().findAll<ParticleEffect>()) burst = p;
        ASSERT_NE(burst, nullptr);
        const auto* colours = f.slingObject->get<SlingshotColour>();
        const Colour a = safety ? ColourScript::GetSafetyColour(0) : ColourScript::GetSlingshotColour(colours->slingshotColour());
        const Colour b =
            safety ? ColourScript::GetSafetyColour(1) : ColourScript::GetSlingshotColour(colours->slingshotColour2());
        EXPECT_TRUE(burst->randomBetweenTwo);
        EXPECT_EQ(burst->startColourA, a) << "safety " << safety;
        EXPECT_EQ(burst->startColourB, b) << "safety " << safety;
    }
}

// A finger already down when the slingshot takes the ball grabs exactly when the touch delay ends.
TEST(SlingshotScript, TouchDelayIsHalfASecondAtTheFirstSlingshotOfARunAndATenthLater) {
    struct Case {
        bool firstOfRun;
        float delay;
    };
    for (Case c : {Case{true, 0.5f}, Case{false, 0.1f}}) {
        SlingshotWorld f(c.firstOfRun);
        f.w.finger.down(screenAt({0.0f, -0.5f}));
        f.catchBall();
        EXPECT_TRUE(f.w.state().slingshot().started);
        f.w.seconds(c.delay - 0.05f);
        EXPECT_FALSE(f.sling->pull().pressed()) << "delay " << c.delay;
        EXPECT_FALSE(f.ballBody->isKinematic());
        f.w.seconds(0.1f);
        EXPECT_TRUE(f.sling->pull().pressed()) << "delay " << c.delay;
        EXPECT_TRUE(f.ballBody->isKinematic());
        EXPECT_TRUE(f.w.state().slingshot().canAim);
        EXPECT_NEAR(f.ball->position().y, -0.5f, 1e-4f);  // follows the finger
    }
}

TEST(SlingshotScript, TouchOnAWidgetNeitherGrabsNorReleases) {
    SlingshotWorld f;
    f.catchBall();
    f.w.seconds(0.6f);
    f.w.finger.down({50.0f, 50.0f});  // on the widget
    f.w.frames(5);
    EXPECT_FALSE(f.sling->pull().pressed());
    EXPECT_FALSE(f.sling->touched());
    f.w.finger.up();
    f.w.frames(2);

    f.w.finger.down(screenAt({0.3f, -0.4f}));
    f.w.frames(2);
    ASSERT_TRUE(f.sling->pull().pressed());
    // Lifted over the widget: still held, and the ball stays where the finger left it.
    f.w.finger.move({50.0f, 50.0f});
    f.w.frames(1);
    const Vec2 heldAt = f.ball->position().xy();
    f.w.finger.up();
    f.w.frames(10);
    EXPECT_TRUE(f.sling->pull().pressed());
    EXPECT_TRUE(f.ballBody->isKinematic());
    EXPECT_EQ(f.ball->position().xy(), heldAt);
    // A new touch drags the ball again; lifting it away from the widget releases.
    f.w.finger.down(screenAt({0.0f, -0.6f}));
    f.w.frames(2);
    EXPECT_NEAR(f.ball->position().y, -0.6f, 1e-4f);
    f.w.finger.up();
    f.w.frames(1);
    EXPECT_FALSE(f.sling->pull().pressed());
    EXPECT_FALSE(f.ballBody->isKinematic());
    EXPECT_FALSE(f.w.state().slingshot().canAim);
}

TEST(SlingshotScript, DragIsClampedToTheCircleAroundTheAnchor) {
    struct Case {
        Vec2 finger;  // the finger's world position, from the anchor
        Vec2 ball;    // where the ball is held, from the anchor
    };
    const Case cases[] = {
        {{0.3f, -0.4f}, {0.3f, -0.4f}},  // inside: the ball is under the finger
        {{0.0f, -1.0f}, {0.0f, -1.0f}},  // on the limit
        {{3.0f, -4.0f}, {0.6f, -0.8f}},  // far away: on the circle, towards the finger
        {{-2.0f, 0.0f}, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SlingshotWorld f(false);
        f.catchBall();
        f.w.seconds(0.2f);
        f.w.finger.down(screenAt(f.anchor() + c.finger));
        f.w.frames(2);
        const Vec2 held = f.ball->position().xy() - f.anchor();
        EXPECT_NEAR(held.x, c.ball.x, 2e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(held.y, c.ball.y, 2e-3f) << c.finger.x << "," << c.finger.y;
    }
}

TEST(SlingshotScript, ReleaseLaunchesAtTheFastestTickAndTheSlingshotIsDoneForGood) {
    SlingshotWorld f(false);
    f.catchBall();
    f.w.seconds(0.2f);
    f.pull({0.0f, -3.0f});
    ASSERT_TRUE(f.w.until([&] { return !f.sling->enabled(); }, 60));
    EXPECT_TRUE(f.w.state().slingshot().shot);
    EXPECT_FALSE(f.w.state().hold().inSlingshot());
    EXPECT_FALSE(f.ball->get<SpringJoint>()->enabled());
    EXPECT_FALSE(f.sling->wiring.catapultLineFront->enabled());
    EXPECT_FALSE(f.sling->wiring.catapultLineBack->enabled());
    EXPECT_TRUE(f.triggered(*f.sling, "End"));
    // A full pull straight down launches straight up at the tuned speed.
    const Vec2 v = f.ballBody->velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.y, 13.86f, 0.7f);

    // Touching again does not grab the ball a second time.
    f.w.finger.down(screenAt(f.ball->position().xy()));
    f.w.frames(10);
    EXPECT_FALSE(f.sling->pull().pressed());
    EXPECT_FALSE(f.ballBody->isKinematic());
    EXPECT_FALSE(f.sling->enabled());
}

// A finger put down during the flight is ignored by the slingshot the ball left, and grabs in the next one
// as soon as its delay ends.
TEST(SlingshotScript, FingerHeldThroughTheFlightGrabsAtTheNextSlingshot) {
    SlingshotWorld f(true, true);
    f.catchBall();
    f.w.seconds(0.6f);
    f.pull({0.0f, -0.9f});
    ASSERT_TRUE(f.w.until([&] { return !f.sling->enabled(); }, 60));
    f.w.finger.down(screenAt({0.0f, 3.5f}));
    ASSERT_TRUE(f.w.until([&] { return f.nextSling->enabled(); }, 120));
    EXPECT_FALSE(f.sling->pull().pressed());
    f.w.seconds(0.05f);
    EXPECT_FALSE(f.nextSling->pull().pressed());
    f.w.seconds(0.1f);
    EXPECT_TRUE(f.nextSling->pull().pressed());
    EXPECT_NEAR(f.ball->position().y, 3.5f, 1e-4f);
}

struct BombCase {
    const char* name;
    bool grabbed;  // the ball is pulled and kept pulled
};

// A bomb slingshot that still holds the ball: the arms blow up at 3 s and the ball drops out at 3.1 s.
TEST(SlingshotScript, BombBlowsTheArmsAtThreeSecondsAndDropsAHeldBallAtThreePointOne) {
    for (BombCase c : {BombCase{"resting", false}, BombCase{"pulled", true}}) {
        SlingshotWorld f(false);
        f.catchBall();
        f.sling->Explode();
        f.sling->wiring.bombTimer->play();
        if (c.grabbed) {
            f.w.finger.down(screenAt(f.anchor() + Vec2{0.0f, -0.8f}));
            f.w.seconds(0.5f);
            ASSERT_TRUE(f.sling->pull().pressed());
        }
        f.w.state().requests().shake = {};
        f.w.seconds(2.9f - f.w.s().time().time);
        EXPECT_TRUE(f.armsStanding()) << c.name;
        EXPECT_TRUE(f.sling->exploding());
        f.w.seconds(3.05f - f.w.s().time().time);
        EXPECT_FALSE(f.armsStanding()) << c.name;
        EXPECT_TRUE(f.played(sounds::explosion)) << c.name;
        EXPECT_TRUE(f.w.state().requests().shake.raised()) << c.name;
        EXPECT_TRUE(f.w.state().hold().inSlingshot()) << c.name;
        f.w.seconds(0.1f);
        EXPECT_FALSE(f.w.state().hold().inSlingshot()) << c.name;
        EXPECT_FALSE(f.sling->enabled()) << c.name;
        EXPECT_FALSE(f.ballBody->isKinematic()) << c.name;
        EXPECT_FALSE(f.ball->get<SpringJoint>()->enabled()) << c.name;
        EXPECT_FALSE(f.sling->wiring.bombTimer->isPlaying()) << c.name;
        const float y = f.ball->position().y;
        f.w.seconds(0.3f);
        EXPECT_LT(f.ball->position().y, y - 0.2f) << c.name;  // it falls
    }
}

TEST(SlingshotScript, BombLaunchedBeforeThreeSecondsFliesAndTheArmsStillBlowUp) {
    SlingshotWorld f(false);
    f.catchBall();
    f.sling->Explode();
    f.sling->wiring.bombTimer->play();
    f.w.seconds(0.3f);
    f.pull({0.0f, -1.0f});
    f.w.frames(2);
    EXPECT_FALSE(f.sling->exploding());
    EXPECT_FALSE(f.w.s().isRoutineRunning(f.sling->bangHandle()));
    ASSERT_TRUE(f.w.until([&] { return !f.sling->enabled(); }, 60));
    EXPECT_FALSE(f.sling->wiring.bombTimer->isPlaying());
    EXPECT_GT(f.ballBody->velocity().y, 10.0f);
    f.w.state().requests().shake = {};
    f.w.seconds(2.95f - f.w.s().time().time);
    EXPECT_TRUE(f.armsStanding());
    f.w.seconds(0.1f);
    EXPECT_FALSE(f.armsStanding());
    EXPECT_TRUE(f.played(sounds::explosion));
    EXPECT_TRUE(f.w.state().requests().shake.raised());
}

// Out of view before 3 s: no debris, no sound, no shake; a ball still there drops at 3.1 s all the same.
TEST(SlingshotScript, BombOutOfViewIsSilent) {
    for (bool byCamera : {false, true}) {
        SlingshotWorld f(false);
        f.catchBall();
        f.sling->Explode();
        f.w.seconds(1.0f);
        if (byCamera)
            f.w.state().camera(KeysForTools::camera()).cameraPos.y = 6.0f;  // the view's bottom edge is now above the slingshot
        else
            f.sling->NotVisible();
        f.w.frames(2);
        EXPECT_FALSE(f.sling->onScreen());
        f.w.state().requests().shake = {};
        f.w.seconds(3.05f - f.w.s().time().time);
        EXPECT_TRUE(f.armsStanding()) << "by camera " << byCamera;
        EXPECT_FALSE(f.played(sounds::explosion));
        EXPECT_FALSE(f.w.state().requests().shake.raised());
        f.w.seconds(0.1f);
        EXPECT_FALSE(f.w.state().hold().inSlingshot());
        EXPECT_FALSE(f.sling->enabled());
    }
}

TEST(SlingshotScript, RunStopWhileHeldLetsTheBallHopAndFall) {
    SlingshotWorld f(false);
    f.catchBall();
    f.w.seconds(0.5f);
    const float restY = f.ball->position().y;
    f.w.state().ball(KeysForTools::ball()).stop = true;
    f.w.frames(1);
    EXPECT_FALSE(f.sling->enabled());
    EXPECT_FALSE(f.w.state().hold().inSlingshot());
    EXPECT_TRUE(f.w.state().slingshot().shot);
    EXPECT_FALSE(f.ball->get<SpringJoint>()->enabled());
    EXPECT_FALSE(f.sling->wiring.catapultLineFront->enabled());
    EXPECT_FALSE(f.sling->wiring.catapultLineBack->enabled());
    float top = restY;
    for (int i = 0; i < 40; ++i) {
        f.w.frames(1);
        top = std::max(top, f.ball->position().y);
    }
    // One step of 300 on a ball of 1.8 gives about 3.1 units/s up: a hop of about half a unit.
    EXPECT_GT(top, restY + 0.3f);
    EXPECT_LT(top, restY + 0.8f);
    EXPECT_LT(f.ball->position().y, restY);
    // The slingshot stays disabled: a touch does nothing.
    f.w.finger.down(screenAt(f.ball->position().xy()));
    f.w.frames(10);
    EXPECT_FALSE(f.sling->enabled());
    EXPECT_FALSE(f.sling->pull().pressed());
    f.w.state().ball(KeysForTools::ball()).stop = false;
}

TEST(SlingshotScript, ShopSlingshotGoesWhenItsHideAnimationEnds) {
    SlingshotWorld f(true, true);
    const std::uint64_t id = f.nextSling->object().id();
    f.nextSling->wiring.slingshotAnimator->setTrigger("HideShop");
    f.w.seconds(0.3f);
    EXPECT_NE(f.w.s().resolve(id), nullptr);
    f.w.seconds(0.4f);
    EXPECT_EQ(f.w.s().resolve(id), nullptr);
}

}  // namespace
}  // namespace lv
