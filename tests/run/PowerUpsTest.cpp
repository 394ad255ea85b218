// The power-ups' own pieces: a used shield, the sounds of a start and an end, the aimer's glow with a mouse and a
// finger, the shield ring kept upright, the gravity fields around course slingshots and the stocks' saving.
#include <gtest/gtest.h>

#include <cmath>

#include "BallWorld.h"
#include "platform/PhysicsWorld.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "run/GravityScript.h"
#include "scene/Sounds.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {
namespace {

using test::BallWorld;

// A world one frame in, with a high score that grants no aimer at the start, so only what a test starts runs.
struct PowerUpWorld : BallWorld {
    explicit PowerUpWorld(const std::function<void(Scene&, SceneParts&)>& extra = {}) : BallWorld(extra) {
        s().prefs().setInt(keys::highScore, 50);
        s().requestReload();
        w.frames(2);
    }
};

TEST(PowerUps, AUsedShieldEndsAtOnceAndItsTimeRunningOutLaterChangesNothing) {
    PowerUpWorld b;
    b.ball().SetShield();
    b.w.seconds(5.0f);
    b.ball().BreakShield();
    EXPECT_FALSE(b.w.state().powerUps().shield);
    EXPECT_FALSE(b.powerUps().wiring.shieldInfo->activeSelf());
    EXPECT_FALSE(b.powerUps().running(PowerUp::Shield));
    // A new shield 10 s after the first: the first one's 20 s must not cut it short.
    b.w.seconds(5.0f);
    b.ball().SetShield();
    b.w.seconds(19.9f);
    EXPECT_TRUE(b.w.state().powerUps().shield);
    EXPECT_TRUE(b.powerUps().wiring.shieldInfo->activeSelf());
    EXPECT_EQ(b.timesPlayed(sounds::shieldPop), 1);
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 0);
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.w.state().powerUps().shield);
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 1);
}

TEST(PowerUps, EveryStartSoundsAndEveryExpirySoundsOnceWhileARestartIsSilentAtItsEnd) {
    PowerUpWorld b;
    b.ball().SetMagnet();
    b.ball().SetGravity(PowerUpSource::Panel);
    EXPECT_EQ(b.timesPlayed(sounds::item), 2);
    b.w.seconds(5.0f);
    b.ball().SetMagnet();  // restarted: nothing ends here
    EXPECT_EQ(b.timesPlayed(sounds::item), 3);
    EXPECT_NEAR(b.powerUps().secondsLeft(PowerUp::Magnet), 15.0f, 0.05f);
    EXPECT_NEAR(b.powerUps().secondsLeft(PowerUp::Gravity), 10.0f, 0.05f);
    b.w.seconds(10.1f);
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 1);  // gravity
    b.w.seconds(5.0f);
    EXPECT_EQ(b.timesPlayed(sounds::powerDown), 2);  // the magnet, once
    EXPECT_EQ(b.powerUps().secondsLeft(PowerUp::Magnet), 0.0f);
}

TEST(PowerUps, TheMagnetsFieldBlinksThroughItsLastThreeSecondsOnly) {
    PowerUpWorld b;
    b.ball().SetMagnet();
    const SpriteRenderer& field = *b.powerUps().wiring.magnetInfo->get<SpriteRenderer>();
    int hiddenEarly = 0;
    while (b.powerUps().secondsLeft(PowerUp::Magnet) > 3.05f) {
        b.w.frames(1);
        hiddenEarly += !field.visible;
    }
    int frames = 0, hiddenLate = 0;
    while (b.powerUps().running(PowerUp::Magnet)) {
        b.w.frames(1);
        ++frames;
        hiddenLate += !field.visible;
    }
    EXPECT_EQ(hiddenEarly, 0);
    EXPECT_NEAR(static_cast<float>(hiddenLate) / static_cast<float>(frames), 0.5f, 0.1f);
}

TEST(PowerUps, WithReducedMotionTheShieldAndTheMagnetRunOutWithoutBlinking) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        PowerUpWorld b;
        b.w.dt = dt;
        playerSettings(b.s()).setReducedMotion(true);
        b.ball().SetMagnet();
        b.ball().SetShield();
        const SpriteRenderer& field = *b.powerUps().wiring.magnetInfo->get<SpriteRenderer>();
        const SpriteRenderer& ring = *b.powerUps().wiring.shieldInfo->get<SpriteRenderer>();
        int hidden = 0, frames = 0;
        while (b.powerUps().running(PowerUp::Magnet)) {
            b.w.frames(1);
            ++frames;
            hidden += !field.visible + !ring.visible;
        }
        EXPECT_GT(frames, 100);
        EXPECT_EQ(hidden, 0) << "the badges' seconds tell the end coming";
    }
}

// The aimer's glow stands at the slingshot holding the ball and points from the pointer toward it, also high up
// the course, with a mouse (no touch) as with a finger; nothing held leaves it as it was.
TEST(PowerUps, TheAimerPointsAlongThePullWhereverTheSlingshotStands) {
    struct Case {
        const char* name;
        bool mouse;
        Vec2 slingshot;
        Vec2 touch;
        float degrees;
    };
    const Case cases[] = {
        {"finger, at the start", false, {0.0f, -2.5f}, {0.0f, -3.5f}, 0.0f},
        {"mouse, at the start", true, {0.0f, -2.5f}, {1.0f, -3.5f}, 45.0f},
        {"finger, high up", false, {1.0f, 40.0f}, {2.0f, 40.0f}, 90.0f},
        {"mouse, high up", true, {-1.0f, 40.0f}, {-2.0f, 41.0f}, -135.0f},
    };
    for (const Case& c : cases) {
        PowerUpWorld b;
        GameObject& hook = b.s().create("Hook");
        hook.setPosition(c.slingshot);
        hook.add<Body>().type = BodyType::Kinematic;
        b.w.frames(1);
        b.ballObject().get<SpringJoint>()->connectedBody = hook.body();
        b.parts.camera->setPosition(Vec3{0.0f, c.slingshot.y, -10.0f});
        GameObject& aimer = *b.powerUps().wiring.aimer;
        aimer.setActive(true);
        const Vec2 at = b.screenOf(c.touch);
        FrameInput input;
        input.pointer = {at, true, true, false};
        if (!c.mouse) input.touches.push_back({1, at});
        b.s().frame(input, b.w.dt);
        EXPECT_NEAR(aimer.position().x, c.slingshot.x, 1e-4f) << c.name;
        EXPECT_NEAR(aimer.position().y, c.slingshot.y, 1e-4f) << c.name;
        // Angles compared on the circle.
        EXPECT_NEAR(std::remainder(aimer.rotation() - c.degrees, 360.0f), 0.0f, 0.01f) << c.name;

        // Let go, then nothing held and the pointer elsewhere (lifted over a widget): the glow stays.
        FrameInput lifted;
        lifted.pointer = {b.screenOf(c.touch + Vec2{3.0f, 3.0f}), false, false, true};
        b.s().frame(lifted, b.w.dt);
        lifted.pointer.releasedThisFrame = false;
        b.s().frame(lifted, b.w.dt);
        EXPECT_NEAR(std::remainder(aimer.rotation() - c.degrees, 360.0f), 0.0f, 0.01f) << c.name;
    }
}

TEST(PowerUps, TheShieldRingStaysUprightOnASpinningBall) {
    PowerUpWorld b;
    b.ball().SetShield();
    b.ballObject().setRotation(70.0f);
    b.w.frames(1);
    EXPECT_NEAR(b.powerUps().wiring.shieldInfo->rotation(), 0.0f, 1e-4f);
}

// A course slingshot's gravity field: on only with the power-up, quiet while the ball is held, pulling the free
// ball toward the slingshot, and gone for good once the ball reaches the slingshot.
TEST(PowerUps, AGravityFieldPullsTheFlyingBallUntilItFirstReachesItsSlingshot) {
    PowerUpWorld b([](Scene& s, SceneParts&) { s.physics().setGravity({0.0f, 0.0f}); });
    GameObject& sling = b.s().spawn(*b.parts.slingshotTemplate, Vec3{0.0f, 2.0f, 0.0f});
    b.w.frames(1);
    GravityScript* gravity = sling.get<GravityScript>();
    ASSERT_NE(gravity, nullptr);
    GameObject* field = gravity->wiring.gravityObject;
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->activeSelf());

    b.freeBall({1.5f, 2.0f}, {0.0f, 0.0f});
    b.w.frames(10);
    EXPECT_EQ(b.body().velocity().x, 0.0f);  // no power-up: no pull

    b.ball().SetGravity();
    b.w.state().hold().take();
    b.w.frames(10);
    EXPECT_TRUE(field->activeSelf());
    EXPECT_FALSE(gravity->wiring.pointEffector->enabled());
    EXPECT_EQ(b.body().velocity().x, 0.0f);  // held: left alone

    b.w.state().hold().letGo();
    b.w.frames(5);
    EXPECT_TRUE(gravity->wiring.pointEffector->enabled());
    EXPECT_LT(b.body().velocity().x, 0.0f);  // drawn toward the slingshot
    const std::uint64_t fieldId = field->id();
    EXPECT_TRUE(b.w.until([&] { return b.s().resolve(fieldId) == nullptr; }, 200));
    b.w.frames(1);
    EXPECT_EQ(sling.get<GravityScript>(), nullptr);
}

TEST(PowerUps, TheStocksAreLoadedAtEveryLoadAndStoredOnlyAtTheStop) {
    PowerUpWorld b;
    PrefStore& store = b.s().prefs();
    store.setInt("amountOfShields", 3);
    store.setInt("amountOfMagnets", 2);
    b.s().requestReload();
    b.w.frames(2);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Shield), 3);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Magnet), 2);

    // Spent during the run: in memory only, until the stop.
    b.w.state().items().take(PowerUp::Shield);
    b.ball().SetShield(PowerUpSource::Panel);
    b.w.seconds(1.0f);
    EXPECT_EQ(store.getInt("amountOfShields"), 3);
    b.ball().StopGame();
    EXPECT_EQ(store.getInt("amountOfShields"), 2);
    EXPECT_EQ(store.getInt("amountOfMagnets"), 2);

    b.w.setStock(PowerUp::Shield, 40);  // whatever memory says, the next load reads the store
    b.s().requestReload();
    b.w.frames(2);
    EXPECT_EQ(b.w.state().items().count(PowerUp::Shield), 2);
}

}  // namespace
}  // namespace lv
