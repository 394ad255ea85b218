// The bomb slingshot: only the ball sets it off; then the slingshot's explosion starts, the bombs on its arms are
// switched on and blink ever faster, and the ticking plays, rising in pitch.
#include <gtest/gtest.h>

#include "course/ObjectSpawner.h"
#include "hazards/BombScript.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/PlayerSettings.h"
#include "run/BallWorld.h"
#include "scene/Sounds.h"
#include "shared/RunState.h"
#include "slingshots/SlingshotScript.h"

namespace lv {
namespace {

// Runs a slingshot with bombs in a world without gravity and follows its fuse from the first touch
// to the bursting of the arms. The fixture prepares the slingshot template, spawns one slingshot
// from it and gives that one its bombs. A test then lays tagged objects over it or sends the ball
// through it. After that it steps frames and reads the glow, the ticking and the arms, so the
// checks depend on how much time has already been stepped.
struct BombWorld : test::BallWorld {
    GameObject* sling = nullptr;
    BombScript* bomb = nullptr;

    BombWorld() : BallWorld([](Scene& s, SceneParts&) { s.physics().setGravity({0.0f, 0.0f}); }) {
        w.frames(1);
        auto& spawner = *parts.slingshotTemplate->get<ObjectSpawner>();
        // Both template changes come before the spawn, because the slingshot is made from the
        // template; its bombs then come from the explicit AddBomb call.
        spawner.wiring.active = false;
        // Stored switched off here, so switching on shows.
        const_cast<GameObject*>(spawner.wiring.bomb)->setActive(false);
        sling = &s().spawn(*parts.slingshotTemplate, Vec3{0.0f, 2.0f, 0.0f});
        w.frames(1);
        sling->get<ObjectSpawner>()->AddBomb();
        bomb = sling->get<BombScript>();
        w.frames(1);
    }
    bool bombsOn() const {
        // One missing or inactive bomb is enough for false, and a bomb under a switched-off parent
        // counts as off too.
        for (GameObject* b : bomb->wiring.Flash)
            if (!b || !b->activeInHierarchy()) return false;
        return true;
    }
    // Something tagged `tag` laid over the slingshot's ring.
    void touch(const char* tag) {
        GameObject& o = s().create(tag);
        // Kept inactive until tag, place and shape are set, so it joins the scene complete and its
        // first overlap already carries the right tag.
        o.setActive(false);
        o.setTag(tag);
        o.setPosition(Vec2{0.0f, 2.0f});
        auto& shape = o.add<CircleShape>();
        shape.isTrigger = true;
        shape.radius = 0.2f;
        o.setActive(true);
    }
};

TEST(BombScript, OnlyTheBallSetsItOff) {
    BombWorld f;
    ASSERT_NE(f.bomb, nullptr);
    ASSERT_NE(f.sling->get<AudioSource>(), nullptr) << "the ticking: the slingshot's own sound";
    for (const char* tag : {"Spike", "Coin1", "Slingshot", "Untagged"}) f.touch(tag);
    f.w.seconds(0.5f);
    EXPECT_FALSE(f.bomb->armed());
    EXPECT_FALSE(f.sling->get<SlingshotScript>()->exploding());
    EXPECT_FALSE(f.bombsOn());
    EXPECT_EQ(f.timesPlayed(sounds::bombTimer), 0);
    EXPECT_TRUE(f.sling->get<SlingshotScript>()->wiring.Arms[0]->activeSelf());
    // With the half second above this makes 3.5 seconds, longer than the 3.15 after which the
    // ball's test finds the arms gone.
    f.w.seconds(3.0f);
    EXPECT_TRUE(f.sling->get<SlingshotScript>()->wiring.Arms[0]->activeSelf()) << "nothing blew up";
}

TEST(BombScript, TheBallEnteringExplodesTheSlingshotLightsTheBombsAndTicksFasterAndFaster) {
    BombWorld f;
    f.w.state().hold().letGo();
    // Without gravity the ball rises straight from 0.8 below the slingshot's centre.
    f.freeBall({0.0f, 1.2f}, {0.0f, 3.0f});
    ASSERT_TRUE(f.w.until([&] { return f.bomb->armed(); }, 60));
    EXPECT_TRUE(f.sling->get<SlingshotScript>()->exploding());
    EXPECT_TRUE(f.bombsOn());
    EXPECT_TRUE(f.sling->get<AudioSource>()->isPlaying());
    EXPECT_EQ(f.timesPlayed(sounds::bombTimer), 1);

    // Count the flares of the bombs' glow in the first and in the last second of the fuse.
    const Light2D& glow = *f.bomb->wiring.Flash[0]->get<Light2D>();
    auto flares = [&](float seconds) {
        int n = 0;
        bool lit = false;
        for (int i = 0; i < static_cast<int>(seconds / f.w.dt); ++i) {
            f.w.frames(1);
            const bool now = glow.intensity > 1.0f;
            // Only a change from dark to lit counts: dark, lit, lit, dark, lit gives 2. A glow
            // already lit on the first frame counts as one.
            n += now && !lit;
            lit = now;
        }
        return n;
    };
    const float startPitch = f.sling->get<AudioSource>()->pitch();
    const int early = flares(1.0f);
    f.w.seconds(1.0f);
    const int late = flares(0.95f);
    // Needed for the next check: with no early flare, a single late one would pass as quicker.
    // With 3 early, at least 7 late are required.
    EXPECT_GE(early, 1);
    EXPECT_GT(late, 2 * early) << "the blinking quickens as the fuse burns";
    EXPECT_GT(f.sling->get<AudioSource>()->pitch(), startPitch + 0.5f) << "so does the ticking";
    EXPECT_FLOAT_EQ(BombScript::blinkPeriod(0.0f), BombScript::firstBlinkSeconds);
    EXPECT_FLOAT_EQ(BombScript::blinkPeriod(BombScript::fuseSeconds), BombScript::lastBlinkSeconds);
    f.w.seconds(0.2f);
    EXPECT_FALSE(f.sling->get<SlingshotScript>()->wiring.Arms[0]->activeSelf()) << "the arms burst at the end of the fuse";
}

TEST(BombScript, WithReducedMotionTheBombsBrightenSteadilyAsTheFuseBurnsInsteadOfBlinking) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        BombWorld f;
        f.w.dt = dt;
        playerSettings(f.s()).setReducedMotion(true);
        f.w.state().hold().letGo();
        f.freeBall({0.0f, 1.2f}, {0.0f, 3.0f});
        ASSERT_TRUE(f.w.until([&] { return f.bomb->armed(); }, 300));
        const Light2D& glow = *f.bomb->wiring.Flash[0]->get<Light2D>();
        float last = glow.intensity;
        const float first = last;
        // Dividing by dt keeps the watched time equal at each rate: about 84 frames at 30 per
        // second, about 403 at 144.
        for (int i = 0; i < static_cast<int>(2.8f / dt); ++i) {
            f.w.frames(1);
            // Equal readings pass, so a constant glow would too; the rise is checked after the
            // loop.
            ASSERT_GE(glow.intensity, last) << "frame " << i << ": no blink, ever";
            last = glow.intensity;
        }
        EXPECT_GT(last, first + 0.5f) << "the fuse's burning still shows";
        EXPECT_TRUE(f.sling->get<AudioSource>()->isPlaying()) << "and is heard";
        f.w.seconds(0.4f);
        EXPECT_FALSE(f.sling->get<SlingshotScript>()->wiring.Arms[0]->activeSelf()) << "the arms burst when they always do";
    }
}

}  // namespace
}  // namespace lv
