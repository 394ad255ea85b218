// What the ball does on contact, driven through the physics: each thing it meets answers with its own touch (a gem, a
// pick-up, a spike, a beam, a wall, a catcher), and the ball reacts: catches by course and shop slingshots with their
// speed steps and scores, gems and pick-ups, spikes and lasers with and without a shield, a held ball's contacts,
// the rising catch sound, and walls. Gravity is off so that a ball flies straight at the speed it is given.
#include <gtest/gtest.h>

#include <string>

#include "BallWorld.h"
#include "course/MovingWallScript.h"
#include "course/SlingshotCatch.h"
#include "course/WallScript.h"
#include "course/WallTouch.h"
#include "hazards/BeamTouch.h"
#include "hazards/GemScript.h"
#include "hazards/PowerUpPickUp.h"
#include "hazards/SpikeTouch.h"
#include "platform/PhysicsWorld.h"
#include "platform/PrefStore.h"
#include "scene/Sounds.h"
#include "shared/BallActions.h"
#include "shared/KeysForTools.h"
#include "shared/MetByBall.h"
#include "shared/PrefKeys.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/shopSlingshotScript.h"

namespace lv {
namespace {

using test::BallWorld;

// The safety net's catch alone, without the net's following and fading.
struct NetCatch : ComponentOf<NetCatch>, MetByBall {
    void ballEntered(BallActions& ball, Shape& area) override { ball.catchByNet(object(), area); }
};

struct ContactWorld : BallWorld {
    ContactWorld() : BallWorld([](Scene& s, SceneParts&) { s.physics().setGravity({0.0f, 0.0f}); }) {
        w.frames(1);  // the ball's start step
    }

    GameObject& slingshotAt(Vec2 at) { return s().spawn(*parts.slingshotTemplate, Vec3{at, 0.0f}); }
    // An object made during play: its shape is set up before the object enters the world.
    template <class S>
    S& madeInPlay(GameObject& o, const char* tag, Vec2 at, bool trigger) {
        o.setActive(false);
        o.setTag(tag);
        o.setPosition(at);
        S& shape = o.add<S>();
        shape.isTrigger = trigger;
        return shape;
    }
    // A small trigger that answers the ball as `Touch` does.
    template <class Touch>
    Touch& thing(const char* tag, Vec2 at, float radius = 0.3f) {
        GameObject& o = s().create(std::string(tag) + " Thing");
        madeInPlay<CircleShape>(o, tag, at, true).radius = radius;
        Touch& touch = o.add<Touch>();
        o.setActive(true);
        return touch;
    }
    // A burst template standing for a sparkle.
    const GameObject* sparkle(const char* name) {
        GameObject& t = s().createTemplate(name);
        t.add<ParticleEffect>();
        return &t;
    }
    // Sends the free ball at `target` with `velocity`, from a little way off.
    void sendAt(Vec2 target, Vec2 velocity, float from = 0.9f) { freeBall(target - velocity.normalized() * from, velocity); }
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : s().activeObjects()) n += o->name() == name;
        return n;
    }
    int scoreAnimationsPlayed() {
        return triggers(ui().wiring.gameAnimator, "Grow") + triggers(ui().wiring.gameAnimator, "Shake") +
               triggers(ui().wiring.gameAnimator, "Spin");
    }
};

TEST(BallContacts, ASlingshotCatchSlowsTheBallAndScoresOnceTheRunHasStarted) {
    struct Case {
        bool started;
        bool doubleGems;
        Vec2 velocity;
        Vec2 caught;  // the velocity the catch leaves
        int scored;
    };
    const Case cases[] = {
        // The first catch of a run, or after a stop: nothing scored, at most 4 units/s, else 1.
        {false, false, {0.0f, 10.0f}, {0.0f, 4.0f}, 0},
        {false, false, {0.0f, 3.0f}, {0.0f, 1.0f}, 0},
        {false, true, {1.8f, 2.4f}, {0.6f, 0.8f}, 0},
        // Later catches: capped at 4, slower balls keep their speed.
        {true, false, {6.0f, 8.0f}, {2.4f, 3.2f}, 1},
        {true, false, {0.0f, 3.0f}, {0.0f, 3.0f}, 1},
        {true, true, {0.0f, 3.0f}, {0.0f, 3.0f}, 2},
    };
    for (const Case& c : cases) {
        ContactWorld b;
        if (c.doubleGems) b.ball().SetDouble();
        b.w.state().ball(KeysForTools::ball()).started = c.started;
        b.w.state().aimCamera(-7.0f);
        GameObject& sling = b.slingshotAt({0.0f, 2.0f});
        b.sendAt({0.0f, 2.0f}, c.velocity);
        ASSERT_TRUE(b.w.until([&] { return b.w.state().hold().inSlingshot(); }, 100));

        const std::string what = std::string(c.started ? "started" : "first") + " at " + std::to_string(c.velocity.length());
        EXPECT_NEAR(b.body().velocity().x, c.caught.x, 1e-4f) << what;
        EXPECT_NEAR(b.body().velocity().y, c.caught.y, 1e-4f) << what;
        EXPECT_EQ(b.w.state().ball().score, c.scored) << what;
        EXPECT_EQ(b.w.state().camera().pos.y, c.started ? 2.0f : -7.0f) << what;
        EXPECT_EQ(b.scoreAnimationsPlayed(), c.started ? 1 : 0) << what;
        EXPECT_TRUE(b.w.state().ball().started);
        EXPECT_EQ(b.w.state().ball().slingshotPos, (Vec3{0.0f, 2.0f, 0.0f}));
        EXPECT_EQ(b.timesPlayed(sounds::catchSound), 1);
        // Handed over: the slingshot holds the ball on the ball's own spring and can never catch again.
        SlingshotScript* script = sling.get<SlingshotScript>();
        EXPECT_TRUE(script->enabled());
        EXPECT_EQ(script->ball(), &b.body());
        EXPECT_TRUE(b.ballObject().get<SpringJoint>()->enabled());
        EXPECT_FALSE(sling.get<CircleShape>()->enabled());
    }
}

TEST(BallContacts, GemsScoreTheirWorthTimesTheMultiplierAndGo) {
    struct Case {
        int worth;
        bool doubleGems;
        int scored;
    };
    const Case cases[] = {{1, false, 1}, {2, false, 2}, {5, false, 5}, {5, true, 10}};
    for (const Case& c : cases) {
        ContactWorld b;
        if (c.doubleGems) b.ball().SetDouble();
        GemScript& gem = b.thing<GemScript>("Coin3", {0.0f, 1.0f});
        gem.wiring.worth = c.worth;
        gem.wiring.sparkle = b.sparkle("Gem Sparkle");
        const std::uint64_t id = gem.object().id();
        b.sendAt({0.0f, 1.0f}, {0.0f, 5.0f});
        b.w.frames(20);
        EXPECT_EQ(b.w.state().ball().score, c.scored) << c.worth;
        EXPECT_EQ(b.s().resolve(id), nullptr) << "a gem counts once";
        EXPECT_EQ(b.objectsNamed("Gem Sparkle"), 1);
        EXPECT_EQ(b.timesPlayed(sounds::gem), 1);
        EXPECT_EQ(b.scoreAnimationsPlayed(), 1);
        EXPECT_GT(b.body().velocity().y, 4.9f) << "the ball flies on";
    }
}

TEST(BallContacts, PickUpsStartTheirPowerUps) {
    struct Case {
        PowerUp kind;
        const char* tag;
        bool (*running)(const RunState&);
    };
    const Case cases[] = {
        {PowerUp::Double, "Double", [](const RunState& s) { return s.powerUps().doubleCoins == 2; }},
        {PowerUp::Safety, "Safe", [](const RunState& s) { return s.safetyNet().on(); }},
        {PowerUp::Aim, "Aim", [](const RunState& s) { return s.powerUps().aimingActive; }},
        {PowerUp::Magnet, "Magnet", [](const RunState& s) { return s.powerUps().magnet; }},
        {PowerUp::Shield, "Shield", [](const RunState& s) { return s.powerUps().shield; }},
        {PowerUp::Gravity, "Gravity", [](const RunState& s) { return s.powerUps().gravity; }},
    };
    for (const Case& c : cases) {
        ContactWorld b;
        b.s().prefs().setInt(keys::highScore, 50);
        b.s().requestReload();  // a record above 10: no aimer from the start
        b.w.frames(2);
        ASSERT_FALSE(c.running(b.w.state())) << c.tag;
        PowerUpPickUp& pickUp = b.thing<PowerUpPickUp>(c.tag, {0.0f, 1.0f});
        pickUp.wiring.kind = c.kind;
        pickUp.wiring.sparkle = b.sparkle("Pick-up Sparkle");
        const std::uint64_t id = pickUp.object().id();
        b.sendAt({0.0f, 1.0f}, {0.0f, 5.0f});
        b.w.frames(5);
        EXPECT_TRUE(c.running(b.w.state())) << c.tag;
        EXPECT_EQ(b.s().resolve(id), nullptr) << c.tag;
        EXPECT_EQ(b.objectsNamed("Pick-up Sparkle"), 1) << c.tag;
        EXPECT_EQ(b.timesPlayed(sounds::item), 1) << c.tag;
        EXPECT_EQ(b.w.state().ball().score, 0);
    }
    // The aimer's pick-up grants 20 s of it.
    ContactWorld b;
    b.thing<PowerUpPickUp>("Aim", {0.0f, 1.0f}).wiring.kind = PowerUp::Aim;
    b.sendAt({0.0f, 1.0f}, {0.0f, 5.0f});
    b.w.frames(5);
    b.parkBall({3.0f, 0.0f});
    b.w.seconds(19.8f);
    EXPECT_TRUE(b.w.state().powerUps().aimingActive);
    b.w.seconds(0.2f);
    EXPECT_FALSE(b.w.state().powerUps().aimingActive);
}

TEST(BallContacts, AShieldBreaksOneSpikeAndTheNextOneKills) {
    ContactWorld b;
    b.ball().SetShield();
    // Sparks as the scene's spikes have them.
    const GameObject* sparks = b.parts.spikes.at(0)->get<SpikeTouch>()->wiring.breakSparks;
    ASSERT_NE(sparks, nullptr);
    b.thing<SpikeTouch>("Spike", {0.0f, 1.0f}).wiring.breakSparks = sparks;
    const std::uint64_t firstId = b.s().findWithTag("Spike")->id();
    GameObject& second = b.thing<SpikeTouch>("Spike", {0.0f, 3.0f}).object();
    b.sendAt({0.0f, 1.0f}, {0.0f, 5.0f});
    b.w.frames(12);
    EXPECT_EQ(b.s().resolve(firstId), nullptr) << "the shield breaks the spike";
    EXPECT_FALSE(b.w.state().powerUps().shield);
    EXPECT_FALSE(b.powerUps().wiring.shieldInfo->activeSelf());
    EXPECT_EQ(b.timesPlayed(sounds::shieldPop), 1);
    EXPECT_EQ(b.objectsNamed("Spike Break Effect"), 1);
    EXPECT_TRUE(b.w.state().requests().shake.raised());
    EXPECT_FALSE(b.w.state().ball().dead);
    EXPECT_NEAR(b.body().velocity().y, 5.0f, 1e-4f) << "and flies on";

    ASSERT_TRUE(b.w.until([&] { return b.w.state().ball().dead; }, 60));
    EXPECT_TRUE(b.w.state().ball().stop);
    EXPECT_EQ(b.ballObject().parent(), &second) << "the ball sticks to the spike";
    EXPECT_TRUE(b.body().isKinematic());
    EXPECT_EQ(b.body().velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(b.ballObject().get<CircleShape>()->enabled());
    EXPECT_EQ(b.w.state().camera().pos.y, 3.0f);
    EXPECT_EQ(b.timesPlayed(sounds::spike), 1);
    EXPECT_EQ(b.timesPlayed(sounds::gameOver), 1);
    // Carried along with the spike.
    second.setPosition(Vec2{1.0f, 3.5f});
    b.w.frames(1);
    EXPECT_NEAR(distance(b.body().position(), {1.0f, 3.5f}), distance(b.ballObject().localPosition().xy(), {}), 1e-4f);
}

TEST(BallContacts, ALaserTakesTheShieldOrBurnsTheBall) {
    for (bool shielded : {true, false}) {
        ContactWorld b;
        if (shielded) b.ball().SetShield();
        GameObject& laser = b.s().create("Beam");
        b.madeInPlay<BoxShape>(laser, "Laser", {0.0f, 1.0f}, true).size = {5.0f, 0.1f};
        laser.add<BeamTouch>();
        laser.setActive(true);
        b.sendAt({0.0f, 1.0f}, {0.0f, 5.0f});
        if (shielded) {
            ASSERT_TRUE(b.w.until([&] { return !b.w.state().powerUps().shield; }, 60));
            b.w.frames(1);
            EXPECT_FALSE(b.w.state().ball().dead);
            EXPECT_EQ(b.timesPlayed(sounds::shieldPop), 1);
            EXPECT_NE(b.s().resolve(laser.id()), nullptr) << "the laser stays";
            EXPECT_NEAR(b.body().velocity().y, 5.0f, 1e-4f);
        } else {
            ASSERT_TRUE(b.w.until([&] { return b.w.state().ball().dead; }, 60));
            EXPECT_TRUE(b.w.state().ball().stop);
            EXPECT_FALSE(b.body().isKinematic());
            EXPECT_FALSE(b.ballObject().get<CircleShape>()->enabled());
            EXPECT_EQ(b.w.state().camera().pos.y, 1.0f);
            EXPECT_EQ(b.timesPlayed(sounds::laserBurn), 1);
            // Stopped, then lifted for one step by 300: 300 x 0.02 / 1.8 units/s.
            b.w.frames(1);
            EXPECT_NEAR(b.body().velocity().y, 300.0f * kPhysicsStep / 1.8f, 0.01f);
        }
    }
}

TEST(BallContacts, AHeldBallStillCollectsGemsButIgnoresSlingshots) {
    ContactWorld b;
    b.w.state().ball(KeysForTools::ball()).started = true;
    b.w.state().hold().take();
    b.freeBall({0.0f, 0.0f}, {0.0f, 3.0f});
    b.body().setKinematic(true);  // carried by whatever holds it
    b.thing<GemScript>("Coin2", {0.0f, 0.8f}).wiring.worth = 2;
    GameObject& sling = b.slingshotAt({0.0f, 1.8f});
    b.thing<NetCatch>("SafetyNet", {0.0f, 2.6f});
    b.w.seconds(1.5f);
    EXPECT_GT(b.body().position().y, 3.0f);
    EXPECT_EQ(b.w.state().ball().score, 2);
    EXPECT_FALSE(sling.get<SlingshotScript>()->enabled());
    EXPECT_TRUE(sling.get<CircleShape>()->enabled());
    EXPECT_EQ(b.timesPlayed(sounds::catchSound), 0);
    EXPECT_EQ(b.timesPlayed(sounds::item), 0);
    EXPECT_FALSE(b.ballObject().get<SpringJoint>()->enabled());
}

TEST(BallContacts, CatchesInQuickSuccessionRaiseTheCatchSound) {
    ContactWorld b;
    b.w.state().ball(KeysForTools::ball()).started = true;
    // Each catch starts on the tick after the ball is put into the slingshot; the gaps are in physics ticks.
    const Vec2 spots[] = {{-2.0f, 2.0f}, {0.0f, 2.0f}, {2.0f, 2.0f}, {-2.0f, 4.0f}, {0.0f, 4.0f}};
    const int gapsBefore[] = {0, 100, 140, 145, 10};
    const float pitches[] = {1.0f, 1.05f, 1.1f, 1.0f, 1.05f};
    for (int i = 0; i < 5; ++i) {
        b.w.frames(gapsBefore[i]);
        b.slingshotAt(spots[i]);
        b.w.state().hold().letGo();
        b.freeBall(spots[i], {0.0f, 0.0f});
        b.w.frames(1);
        ASSERT_TRUE(b.w.state().hold().inSlingshot()) << i;
    }
    std::vector<float> played;
    for (const auto& p : b.s().audio().playLog())
        if (p.clip == sounds::catchSound) played.push_back(p.pitch);
    ASSERT_EQ(played.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(played[i], pitches[i], 1e-4f) << "catch " << i;
}

TEST(BallContacts, TheShopSlingshotOpensTheShopAndPlacesASlingshotAbove) {
    ContactWorld b;
    // A course slingshot made the shop's: it catches as the shop does, offered to a player with gems enough.
    b.s().prefs().setInt(keys::overallScore, shopSlingshotScript::offeredFromAllTimeGems);
    GameObject& shop = b.slingshotAt({0.0f, 2.0f});
    shop.setTag("Shop");
    shop.removeComponent(*shop.get<SlingshotCatch>());
    shop.add<shopSlingshotScript>();
    b.sendAt({0.0f, 2.0f}, {0.0f, 3.0f});
    ASSERT_TRUE(b.w.until([&] { return b.w.state().hold().inSlingshot(); }, 100));
    EXPECT_NEAR(b.body().velocity().y, 1.0f, 1e-4f);
    EXPECT_EQ(b.w.state().ball().score, 0);
    EXPECT_FALSE(b.w.state().ball().started);
    EXPECT_TRUE(b.ball().hidShop());
    EXPECT_TRUE(b.parts.shopCanvas->activeSelf());
    EXPECT_EQ(b.triggers(b.ui().wiring.pauseButtonAnimator, "End"), 1);
    EXPECT_EQ(b.timesPlayed(sounds::catchSound), 1);
    // The ball met the shop's catch circle about 0.6 below its centre; the new slingshot stands 5 above that.
    std::vector<GameObject*> above = b.s().findAllWithTag("Slingshot");
    ASSERT_EQ(above.size(), 1u);
    EXPECT_NEAR(above[0]->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(above[0]->position().y, 2.0f - 0.6f + 5.0f, 0.1f);
    EXPECT_EQ(b.timesPlayed(sounds::swipe), 0);
    b.w.seconds(0.3f);
    EXPECT_EQ(b.timesPlayed(sounds::swipe), 0);
    b.w.seconds(0.1f);
    EXPECT_EQ(b.timesPlayed(sounds::swipe), 1) << "the swipe sounds 0.35 s after the catch";
}

TEST(BallContacts, BouncyWallsThrowTheBallBackAndCountTheBounce) {
    for (const char* tag : {"WallBounce", "Wall"}) {
        ContactWorld b;
        GameObject& wall = b.s().create("Wall");
        b.madeInPlay<BoxShape>(wall, tag, {2.0f, 0.0f}, false).size = {1.0f, 4.0f};
        WallScript& script = wall.add<WallScript>();
        script.wiring.bouncy = std::string(tag) == "WallBounce";  // as the course's bouncy template has it
        script.setEnabled(false);                                 // no snapping to the view's side here
        wall.add<WallTouch>().wiring.bouncy = script.wiring.bouncy;
        wall.setActive(true);
        b.freeBall({0.0f, 0.0f}, {6.0f, 1.0f});
        b.w.frames(20);
        if (std::string(tag) == "WallBounce") {
            // Stopped, then pushed off along the normal: 800 x 0.02 / 1.8 units/s.
            EXPECT_NEAR(b.body().velocity().x, -800.0f * kPhysicsStep / 1.8f, 0.05f);
            EXPECT_NEAR(b.body().velocity().y, 0.0f, 0.05f);
            EXPECT_EQ(script.bounces(), 1);
            EXPECT_EQ(b.timesPlayed(sounds::bounce), 1);
            EXPECT_EQ(b.timesPlayed(sounds::wallHit1) + b.timesPlayed(sounds::wallHit2) + b.timesPlayed(sounds::wallHit3), 0);
        } else {
            EXPECT_EQ(script.bounces(), 0);
            EXPECT_EQ(b.timesPlayed(sounds::bounce), 0);
            EXPECT_EQ(b.timesPlayed(sounds::wallHit1) + b.timesPlayed(sounds::wallHit2) + b.timesPlayed(sounds::wallHit3), 1);
        }
    }
}

TEST(BallContacts, ABouncyMovingWallCountsTheBallsBounceItself) {
    ContactWorld b;
    GameObject& wall = b.s().create("Moving Wall");
    b.madeInPlay<BoxShape>(wall, "RectangleWallBounce", {2.0f, 0.0f}, false).size = {1.0f, 4.0f};
    MovingWallScript& script = wall.add<MovingWallScript>();
    script.wiring.bouncy = true;
    script.setEnabled(false);  // standing still here
    WallTouch& touch = wall.add<WallTouch>();
    touch.wiring.bouncy = true;
    touch.wiring.keepsSideways = true;
    wall.setActive(true);
    b.freeBall({0.0f, 0.0f}, {6.0f, 1.0f});
    b.w.frames(20);
    EXPECT_EQ(script.bounces(), 1);
    EXPECT_EQ(b.timesPlayed(sounds::bounce), 1);
    EXPECT_LT(b.body().velocity().x, 0.0f) << "thrown back";
}

}  // namespace
}  // namespace lv
