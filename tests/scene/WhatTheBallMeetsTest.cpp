// Everything the game scene puts in the ball's way answers the ball with its own touch, set up as the game needs
// it: a template that lost its touch would let the ball pass through it as through air.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "course/CourseGenerator.h"
#include "course/ObjectSpawner.h"
#include "course/SlingshotCatch.h"
#include "course/WallTouch.h"
#include "hazards/BeamTouch.h"
#include "hazards/BlockerScript.h"
#include "hazards/GemScript.h"
#include "hazards/PowerUpPickUp.h"
#include "hazards/SpikeTouch.h"
#include "platform/PrefStore.h"
#include "run/BallScript.h"
#include "run/SafetyNetScript.h"
#include "shared/Clearable.h"
#include "shared/MetByBall.h"
#include "shared/PrefKeys.h"
#include "slingshots/shopSlingshotScript.h"

namespace lv {
namespace {

const GameObject* childTagged(const GameObject& o, const std::string& tag) {
    if (o.tag() == tag) return &o;
    for (const GameObject* c : o.children())
        if (const GameObject* found = childTagged(*c, tag)) return found;
    return nullptr;
}

TEST(WhatTheBallMeets, EveryTemplateInItsWayAnswersItAsTheGameHasIt) {
    SessionConfig config;
    config.inMemoryStore = true;
    config.seed = 7;
    GameSession session(config);
    // A player with gems enough to be offered the shop.
    session.scene().prefs().setInt(keys::overallScore, 40);
    session.scene().requestReload();
    session.frame(FrameInput{}, 1.0f / 60.0f);
    Scene& scene = session.scene();
    const CourseGenerator& course = *scene.find<CourseGenerator>();

    // Gems, with their worths and sparkles.
    const struct {
        const char* tag;
        int worth;
        const char* sparkle;
    } gems[] = {{"Coin1", 1, "Coin1 Effect"}, {"Coin2", 2, "Coin2 Effect"}, {"Coin3", 5, "Coin3 Effect"}};
    ASSERT_EQ(course.wiring.Coins.size(), std::size(gems));
    for (std::size_t i = 0; i < std::size(gems); ++i) {
        const GemScript* gem = course.wiring.Coins[i]->get<GemScript>();
        ASSERT_NE(gem, nullptr) << gems[i].tag;
        EXPECT_EQ(course.wiring.Coins[i]->tag(), gems[i].tag);
        EXPECT_EQ(gem->wiring.worth, gems[i].worth) << gems[i].tag;
        ASSERT_NE(gem->wiring.sparkle, nullptr) << gems[i].tag;
        EXPECT_EQ(gem->wiring.sparkle->name(), gems[i].sparkle);
    }

    // Each pick-up starts its own power-up, with its own sparkle, in the order of the outcomes of the course's
    // power-up roll (the free spike in a power-up's place after them is a hazard's).
    const struct {
        const char* tag;
        PowerUp kind;
    } pickUps[] = {{"Magnet", PowerUp::Magnet}, {"Shield", PowerUp::Shield}, {"Gravity", PowerUp::Gravity},
                   {"Safe", PowerUp::Safety},   {"Double", PowerUp::Double}, {"Aim", PowerUp::Aim}};
    ASSERT_EQ(course.wiring.Powerups.size(), std::size(pickUps));
    for (std::size_t i = 0; i < std::size(pickUps); ++i) {
        const GameObject& t = *course.wiring.Powerups[i];
        const PowerUpPickUp* pickUp = t.get<PowerUpPickUp>();
        ASSERT_NE(pickUp, nullptr) << t.tag();
        EXPECT_EQ(t.tag(), pickUps[i].tag);
        EXPECT_EQ(CourseGenerator::powerupOutcomes[i], pickUps[i].tag);
        EXPECT_EQ(pickUp->wiring.kind, pickUps[i].kind) << pickUps[i].tag;
        ASSERT_NE(pickUp->wiring.sparkle, nullptr) << pickUps[i].tag;
        EXPECT_EQ(pickUp->wiring.sparkle->name(), std::string(pickUps[i].tag) + " Effect");
    }

    // Spikes, free and orbiting, break into the same sparks under a shield.
    const SpikeTouch* freeSpike = course.hazardTemplate("Spike")->get<SpikeTouch>();
    ASSERT_NE(freeSpike, nullptr);
    ASSERT_NE(freeSpike->wiring.breakSparks, nullptr);
    EXPECT_EQ(freeSpike->wiring.breakSparks->name(), "Spike Break Effect");
    const GameObject& arm = *course.wiring.Slingshot->get<ObjectSpawner>()->wiring.OrbitingSpike;
    int orbiting = 0;
    for (const GameObject* spike : arm.children()) {
        if (spike->tag() != "Spike") continue;
        ++orbiting;
        ASSERT_NE(spike->get<SpikeTouch>(), nullptr);
        EXPECT_EQ(spike->get<SpikeTouch>()->wiring.breakSparks, freeSpike->wiring.breakSparks);
    }
    EXPECT_EQ(orbiting, 2);

    // The laser burns through its beam; the blocker bangs.
    const GameObject* beam = childTagged(*course.hazardTemplate("Laser"), "Laser");
    ASSERT_NE(beam, nullptr);
    EXPECT_NE(beam->get<BeamTouch>(), nullptr);
    EXPECT_NE(course.hazardTemplate("Blocker")->get<BlockerScript>(), nullptr);
    EXPECT_EQ(course.hazardTemplate("Blocker")->get<MetByBall>(),
              static_cast<const MetByBall*>(course.hazardTemplate("Blocker")->get<BlockerScript>()));

    // Walls: the bouncy ones throw the ball off, a moving one keeping the ball's sideways speed; the rest knock.
    const struct {
        const GameObject* wall;
        bool bouncy;
        bool keepsSideways;
    } walls[] = {{course.wiring.Walls.at(0), false, false},      {course.wiring.Walls.at(1), true, false},
                 {course.wiring.MovingWalls.at(0), false, true}, {course.wiring.MovingWalls.at(1), true, true},
                 {scene.findWithTag("WallLeft"), false, false},  {scene.findWithTag("WallRight"), false, false}};
    for (const auto& w : walls) {
        ASSERT_NE(w.wall, nullptr);
        const WallTouch* touch = w.wall->get<WallTouch>();
        ASSERT_NE(touch, nullptr) << w.wall->name();
        EXPECT_EQ(touch->wiring.bouncy, w.bouncy) << w.wall->name();
        EXPECT_EQ(touch->wiring.keepsSideways, w.keepsSideways) << w.wall->name();
    }

    // The catchers: course slingshots (also the one the shop places, and the one a net's catch places), the shop,
    // the net.
    const BallScript& ball = *scene.find<BallScript>();
    const GameObject* shop = scene.findWithTag("Shop");
    ASSERT_NE(shop, nullptr);
    const shopSlingshotScript* shopScript = shop->get<shopSlingshotScript>();
    ASSERT_NE(shopScript, nullptr);
    EXPECT_EQ(shop->get<MetByBall>(), static_cast<const MetByBall*>(shopScript));
    ASSERT_NE(shopScript->wiring.exitSlingshot, nullptr);
    for (const GameObject* sling :
         {static_cast<const GameObject*>(course.wiring.Slingshot), ball.wiring.slingshot, shopScript->wiring.exitSlingshot})
        EXPECT_NE(sling->get<SlingshotCatch>(), nullptr) << sling->name();
    ASSERT_NE(ball.wiring.safetyNet, nullptr);
    EXPECT_NE(ball.wiring.safetyNet->get<SafetyNetScript>(), nullptr);
    EXPECT_NE(ball.wiring.safetyNet->get<MetByBall>(), nullptr);
}

// The clearings of a continue and of the net's catch take only what declares itself clearable, as each of the game's
// hazards and walls does on its template; a template that lost it would be left in the ball's way after a continue.
TEST(WhatTheBallMeets, EveryHazardAndWallTemplateSaysHowTheClearingsTakeIt) {
    SessionConfig config;
    config.inMemoryStore = true;
    GameSession session(config);
    session.frame(FrameInput{}, 1.0f / 60.0f);
    const CourseGenerator& course = *session.scene().find<CourseGenerator>();
    const GameObject& arm = *course.wiring.Slingshot->get<ObjectSpawner>()->wiring.OrbitingSpike;
    const GameObject* armSpike = childTagged(arm, "Spike");
    ASSERT_NE(armSpike, nullptr);
    using R = ClearReach;
    const struct {
        const GameObject* what;
        ClearRule byContinue, byNet;
    } cases[] = {
        {course.hazardTemplate("Spike"), {R::Hazard, false}, {R::Hazard, true}},  // the free spike
        {armSpike, {R::Hazard, false}, {R::Hazard, true}},
        {&arm, {R::ArmsPass, true}, {R::Never, false}},
        {course.hazardTemplate("Laser"), {R::Crossing, false}, {R::Never, false}},  // the laser
        {course.wiring.Walls.at(0), {R::Wall, false}, {R::Wall, false}},
        {course.wiring.Walls.at(1), {R::Wall, false}, {R::Wall, false}},
        {course.wiring.MovingWalls.at(0), {R::Crossing, false}, {R::Crossing, false}},
        {course.wiring.MovingWalls.at(1), {R::Crossing, false}, {R::Crossing, false}},
    };
    for (const auto& c : cases) {
        const Clearable* clearable = c.what->get<Clearable>();
        ASSERT_NE(clearable, nullptr) << c.what->name();
        for (const auto& [clearing, rule] : {std::pair{Clearing::Continue, c.byContinue}, std::pair{Clearing::Net, c.byNet}}) {
            EXPECT_EQ(clearable->clearedBy(clearing).reach, rule.reach) << c.what->name();
            EXPECT_EQ(clearable->clearedBy(clearing).evenAsChild, rule.evenAsChild) << c.what->name();
        }
    }
    // What the ball must find again after a continue or a catch is never cleared.
    EXPECT_EQ(course.wiring.Slingshot->get<Clearable>(), nullptr);
    EXPECT_EQ(course.hazardTemplate("Blocker")->get<Clearable>(), nullptr);
}

}  // namespace
}  // namespace lv
