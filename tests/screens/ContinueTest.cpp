// The end of a run on the screen and going on from it: the gem count-up, the prices of the continues, the
// restart and the clearing around it, and the requests that must not continue a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colours/ColourScript.h"
#include "course/MovingWallScript.h"
#include "course/ObjectSpawner.h"
#include "course/WallScript.h"
#include "hazards/BeamTouch.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/SpikeTouch.h"
#include "screens/RestartClearing.h"
#include "screens/ScreenWorld.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"

namespace lv {
namespace {

using test::ScreenWorld;

TEST(GemCountUp, CountsTwentyAGemsSecondOnPhysicsTicksAndEndsOnTheBalance) {
    ScreenWorld b;
    b.w.storeBalance(120);
    b.w.state().ball(KeysForTools::ball()).score = 50;
    b.die();
    EXPECT_EQ(b.ui().wiring.currentScoreText->text, "120");
    int ticks = 0;  // the frame of the stop has not counted: its tick came before the figure was set
    while (b.w.state().requests().addUp.raised() && ticks < 400) {
        b.w.frames(1);  // one physics tick a frame here
        ++ticks;
    }
    EXPECT_EQ(b.ui().wiring.currentScoreText->text, "170");
    // 50 gems at 20 a second: 2.5 s of 0.02 s ticks, and the tick that pulls an overshoot back.
    EXPECT_GE(ticks, 125);
    EXPECT_LE(ticks, 127);
}

TEST(GemCountUp, ABalanceFallingBelowTheShownFigureSnapsToItAndEndsTheCount) {
    ScreenWorld b;
    b.w.storeBalance(100);
    b.w.state().ball(KeysForTools::ball()).score = 100;
    b.die();
    b.w.seconds(1.0f);
    ASSERT_TRUE(b.w.state().requests().addUp.raised());
    b.w.storeBalance(110);  // below the ~120 shown
    b.w.frames(1);
    EXPECT_FALSE(b.w.state().requests().addUp.raised());
    EXPECT_EQ(b.ui().wiring.currentScoreText->text, "110");
    b.w.frames(5);
    EXPECT_EQ(b.ui().wiring.currentScoreText->text, "110");
}

TEST(Continue, PricesRiseAndTheOffersGoAfterTwoContinuesOfAnyKind) {
    struct Case {
        int balance;
        bool videoFirst;
        int afterFirst;   // balance after the first continue; -1: refused
        int afterSecond;  // balance after a paid second continue; -1: refused
    };
    const Case cases[] = {
        {49, false, -1, -1},
        {50, false, 0, -1},
        {150, false, 100, 0},
        {100, true, 100, 0},
    };
    for (const Case& c : cases) {
        ScreenWorld b;
        b.die();
        b.w.storeBalance(c.balance);
        b.s().audio().clearPlayLog();
        if (c.videoFirst) {
            b.w.state().requests().videoContinue.raise();
            b.w.frames(1);
        } else {
            b.ui().MoneyContinue();
        }
        if (c.afterFirst < 0) {
            EXPECT_EQ(b.timesPlayed(sounds::invalid), 1) << c.balance;
            EXPECT_EQ(b.ui().wiring.scoreText->colour, Colour(GameUI::red));
            EXPECT_TRUE(b.w.state().ball().stop);
            EXPECT_TRUE(b.ui().wiring.ContinueButton->activeSelf()) << "the panel stays";
            EXPECT_EQ(b.w.state().wallet().balance(), c.balance);
            b.w.seconds(1.05f);
            EXPECT_EQ(b.ui().wiring.scoreText->colour, Colour(GameUI::blue));
            continue;
        }
        EXPECT_EQ(b.w.state().wallet().balance(), c.afterFirst) << c.balance;
        EXPECT_EQ(b.timesPlayed(sounds::continueSound), 1);
        EXPECT_FALSE(b.w.state().ball().stop);
        EXPECT_FALSE(b.ui().wiring.ContinueButton->activeSelf());
        EXPECT_EQ(b.ui().wiring.priceText->text, "100");
        b.w.frames(1);
        b.die();
        b.ui().MoneyContinue();
        if (c.afterSecond < 0) {
            EXPECT_TRUE(b.w.state().ball().stop) << c.balance;
            continue;
        }
        EXPECT_EQ(b.w.state().wallet().balance(), c.afterSecond) << c.balance;
        EXPECT_FALSE(b.ui().wiring.continueHolder->activeSelf()) << "two continues: no more offers";
    }
}

// The paid continue looks out of reach while the balance does not cover it, and a press on it then says why
// under the offers for a second and a half, at any frame rate.
TEST(Continue, APriceTheBalanceDoesNotCoverLooksOutOfReachAndARefusalSaysWhy) {
    const Colour ready = Colour(ColourScript::Cyan).withAlpha(0.92f);
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        for (const int balance : {49, 50}) {
            SCOPED_TRACE(std::to_string(balance) + " gems at " + std::to_string(1.0f / dt) + " frames/s");
            ScreenWorld b;
            b.w.dt = dt;
            b.die();
            b.w.storeBalance(balance);
            b.w.frames(1);
            const Colour face = b.ui().wiring.payFace->colour;
            if (balance >= 50) {
                EXPECT_EQ(face, ready);
                continue;
            }
            EXPECT_NE(face, ready);
            EXPECT_LT(std::max({face.r, face.g, face.b}) - std::min({face.r, face.g, face.b}), 0.15f) << "a grey";
            EXPECT_EQ(b.ui().wiring.notEnoughText->text, "") << "nothing said before a press";
            b.ui().MoneyContinue();
            b.w.seconds(1.4f);
            EXPECT_EQ(b.ui().wiring.notEnoughText->text, "Not enough gems");
            b.w.seconds(0.2f);
            EXPECT_EQ(b.ui().wiring.notEnoughText->text, "");
            // Enough gems again: the offer looks ready.
            b.w.storeBalance(60);
            b.w.frames(1);
            EXPECT_EQ(b.ui().wiring.payFace->colour, ready);
        }
    }
}

// The end-of-run card holds the continue offers while there are some, and shrinks to what it still shows after
// the second continue; the high-score line reads as the game writes it.
TEST(Continue, AfterTheSecondContinueTheEndCardKeepsNoEmptyHalf) {
    ScreenWorld b;
    b.w.storeBalance(500);
    b.die();
    const Rect full = b.ui().wiring.endCard->canvasRect();
    EXPECT_EQ(b.ui().wiring.highScoreText->text, "Highscore:     0");
    for (int i = 0; i < 2; ++i) {
        b.ui().MoneyContinue();
        b.w.frames(1);
        b.die();
    }
    ASSERT_FALSE(b.ui().wiring.continueHolder->activeSelf());
    const Rect card = b.ui().wiring.endCard->canvasRect();
    EXPECT_LT(card.size().y, full.size().y * 0.6f);
    EXPECT_FLOAT_EQ(card.min.y, full.min.y) << "the card keeps its top";
    // Every label the panel still shows, but the call to play again under it, lies on the card.
    std::vector<const GameObject*> open{b.ui().wiring.ContinueButton};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (const GameObject* child : o->children()) open.push_back(child);
        if (const Label* label = o->get<Label>(); label && !label->text.empty() && o->name() != "Play Again") {
            EXPECT_TRUE(card.contains(label->canvasRect().centre())) << o->name();
        }
    }
}

TEST(Continue, AVideoRequestCountsOnlyForADeadBallWithContinuesLeft) {
    ScreenWorld b;
    b.w.state().requests().videoContinue.raise();
    b.w.frames(1);
    EXPECT_EQ(b.ui().continues(), 0) << "the ball is alive";
    EXPECT_FALSE(b.w.state().requests().videoContinue.raised()) << "and the request is not kept for later";
    EXPECT_EQ(b.body().position(), (Vec2{0.0f, 0.0f}));

    for (int i = 0; i < 2; ++i) {
        b.die();
        b.w.state().requests().videoContinue.raise();
        b.w.frames(1);
    }
    ASSERT_EQ(b.ui().continues(), 2);
    b.die();
    b.w.state().requests().videoContinue.raise();
    b.w.frames(1);
    EXPECT_EQ(b.ui().continues(), 2);
    EXPECT_TRUE(b.w.state().ball().stop);
}

TEST(Continue, TheBallRestartsAboveAFreshSlingshotWithTheAimerAndTheStoreUntouched) {
    ScreenWorld b;
    b.w.storeBalance(60);
    b.w.state().ball(KeysForTools::ball()).score = 0;
    b.w.state().aimCamera(20.0f);
    // An old slingshot where the restart one goes would double its arms; one further off stays.
    const std::uint64_t underneath = b.s().spawn(*b.parts.slingshotTemplate, Vec3{0.6f, 20.0f, 0.0f}).id();
    const std::uint64_t aside = b.s().spawn(*b.parts.slingshotTemplate, Vec3{0.0f, 17.0f, 0.0f}).id();
    b.die();
    ASSERT_EQ(b.s().prefs().getInt(keys::currentScore), 60);
    const std::size_t slingshotsBefore = b.s().findAllWithTag(tags::Slingshot).size() - 1;
    b.ui().MoneyContinue();
    EXPECT_EQ(b.w.state().wallet().balance(), 10);
    EXPECT_EQ(b.s().prefs().getInt(keys::currentScore), 60) << "stored only at the next stop";
    EXPECT_EQ(b.body().position(), (Vec2{0.0f, 21.0f}));
    EXPECT_FALSE(b.body().isKinematic());
    EXPECT_FALSE(b.w.state().ball().dead || b.w.state().ball().stop || b.w.state().ball().canEnd);
    EXPECT_TRUE(b.w.state().powerUps().aimingActive);
    EXPECT_EQ(b.triggers(b.ui().wiring.pauseButtonAnimator, "Start"), 1);
    b.w.frames(1);
    std::vector<float> heights;
    for (GameObject* o : b.s().findAllWithTag(tags::Slingshot)) heights.push_back(o->position().y);
    ASSERT_EQ(heights.size(), slingshotsBefore + 2);
    EXPECT_FLOAT_EQ(heights[heights.size() - 2], 20.0f);
    EXPECT_FLOAT_EQ(heights.back(), 24.0f) << "the next one low enough to stand clear of the score";
    EXPECT_TRUE(b.gone(underneath));
    EXPECT_FALSE(b.gone(aside));
    EXPECT_TRUE(b.w.until([&] { return b.w.state().hold().inSlingshot(); }, 120)) << "the ball drops into the slingshot below";
    b.w.state().camera(KeysForTools::camera()).cameraPos.y = 20.0f;  // the view has followed, so the ball is not lost below it
    b.w.seconds(44.0f);
    EXPECT_TRUE(b.w.state().powerUps().aimingActive) << "45 s of aimer";
    b.w.seconds(1.5f);
    EXPECT_FALSE(b.w.state().powerUps().aimingActive);
}

// What the clearing around a restart at (0, 100) removes, by what each object declares and its distance.
TEST(Continue, TheClearingTakesWhatStandsNearTheRestartPoint) {
    struct Case {
        const char* what;
        std::string_view tag;
        Vec2 at;
        int behaviour;  // 0 none, 1 wall, 2 moving wall, 3 laser, 4 a spike's touch
        bool cleared;
    };
    const Case cases[] = {
        {"spike at 4.9", tags::Spike, {0.0f, 104.9f}, 4, true},
        {"spike at 5", tags::Spike, {3.0f, 104.0f}, 4, false},
        {"wall at 10", tags::Wall, {6.0f, 92.0f}, 1, true},
        {"bouncy wall at 10.5", tags::WallBounce, {0.0f, 110.5f}, 1, false},
        {"wall-tagged, declaring no clearing", tags::Wall, {2.0f, 100.0f}, 0, false},
        {"moving wall 10 apart in height", tags::RectangleWall, {3.0f, 90.0f}, 2, true},
        {"moving wall 10.5 apart in height", tags::RectangleWallBounce, {0.0f, 110.5f}, 2, false},
        {"laser on the restart line", tags::Laser, {-3.0f, 100.0f}, 3, true},
        {"laser 10.5 above", tags::Laser, {-3.0f, 110.5f}, 3, false},
        {"blocker next to it", tags::Blocker, {0.5f, 100.0f}, 0, false},
    };
    ScreenWorld b;
    std::vector<std::uint64_t> ids;
    for (const Case& c : cases) {
        GameObject& o = b.s().create(c.what);
        // The laser's root carries the firing rhythm; its tag sits on the beam below it.
        if (c.behaviour != 3) o.setTag(c.tag);
        o.setPosition(c.at);
        if (c.behaviour == 1) o.add<WallScript>().setEnabled(false);
        if (c.behaviour == 2) o.add<MovingWallScript>().setEnabled(false);
        if (c.behaviour == 4) o.add<SpikeTouch>();
        if (c.behaviour == 3) {
            o.add<LaserBeamCycle>().setEnabled(false);
            b.s().create("Beam", &o).setTag(tags::Laser);
        }
        ids.push_back(o.id());
    }
    GameObject& orbiting = b.s().create("Orbit Arm");
    orbiting.setPosition(Vec2{0.0f, 100.0f});
    GameObject& armSpike = b.s().create("Orbiting Spike", &orbiting);
    armSpike.setTag(tags::Spike);
    armSpike.add<SpikeTouch>();
    RestartClearing::clearAround(b.s(), {0.0f, 100.0f});
    b.w.frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(b.gone(ids[i]), cases[i].cleared) << cases[i].what;
    EXPECT_FALSE(b.gone(armSpike.id())) << "what hangs on another object is left alone";
}

// A laser death restarts on the laser's own line: that laser must be gone, or the new slingshot stands in its beam.
TEST(Continue, AContinueAfterALaserDeathTakesTheLaserAway) {
    ScreenWorld b;
    GameObject& laser = b.s().create("Laser");
    laser.setPosition(Vec2{-3.0f, 30.0f});
    laser.add<LaserBeamCycle>().setEnabled(false);
    const std::uint64_t id = laser.id();
    b.w.state().aimCamera(30.0f);  // where the laser killed the ball
    b.die();
    b.w.state().requests().videoContinue.raise();
    b.w.frames(2);
    EXPECT_TRUE(b.gone(id));
}

// A death by each kind of hazard, then a continue: nothing reaches the ball in its first two seconds back. High up
// the course, where a slingshot most often carries bombs or an orbiting spike, over several seeds (so over what the
// continue's own slingshots would roll) and at 30 and 144 frames a second.
TEST(Continue, AfterADeathByAnyHazardNothingReachesTheBallForTwoSeconds) {
    enum class Hazard { FreeSpike, OrbitingArm, Laser, FallBesideABomb };
    constexpr float y = 40.0f;  // where the run stopped
    for (const Hazard hazard : {Hazard::FreeSpike, Hazard::OrbitingArm, Hazard::Laser, Hazard::FallBesideABomb})
        for (const float dt : {1.0f / 30.0f, 1.0f / 144.0f})
            for (std::uint64_t seed = 1; seed <= 8; ++seed) {
                const std::string label = "hazard " + std::to_string(static_cast<int>(hazard)) + ", dt " + std::to_string(dt) +
                                          ", seed " + std::to_string(seed);
                ScreenWorld b(seed);
                b.w.dt = dt;
                b.w.state().ball(KeysForTools::ball()).started = true;
                b.w.state().gameUI(KeysForTools::gameUI()).height = 6;  // the highest level
                b.w.state().aimCamera(y);
                b.parts.camera->setLocalPosition({0.0f, y + 1.5f, -10.0f});  // the view on the last catch
                Vec2 ballAt;
                switch (hazard) {
                    case Hazard::FreeSpike: {
                        GameObject& spike = b.s().create("Spike");
                        spike.setTag(tags::Spike);
                        spike.setPosition(Vec2{0.4f, y});
                        spike.add<CircleShape>().isTrigger = true;
                        spike.add<SpikeTouch>();
                        ballAt = {0.4f, y};
                        break;
                    }
                    case Hazard::OrbitingArm: {
                        // The slingshot the ball was to reach, with its arm turning; the ball meets one of its spikes.
                        GameObject& sling = b.s().spawn(*b.parts.slingshotTemplate, Vec3{1.6f, y - 0.8f, 0.0f});
                        b.w.frames(1);
                        sling.get<ObjectSpawner>()->AddSpike();
                        b.w.frames(1);
                        ballAt = b.s().findAllWithTag(tags::Spike).front()->position().xy();
                        break;
                    }
                    case Hazard::Laser: {
                        GameObject& laser = b.s().create("Laser");
                        laser.setPosition(Vec2{-3.0f, y});
                        laser.add<LaserBeamCycle>().setEnabled(false);
                        GameObject& beam = b.s().create("Beam", &laser);
                        beam.setTag(tags::Laser);
                        beam.setLocalPosition({3.0f, 0.0f, 0.0f});
                        auto& across = beam.add<BoxShape>();
                        across.isTrigger = true;
                        across.size = {6.0f, 0.1f};
                        beam.add<BeamTouch>();
                        ballAt = {0.0f, y};
                        break;
                    }
                    case Hazard::FallBesideABomb: {
                        GameObject& sling = b.s().spawn(*b.parts.slingshotTemplate, Vec3{1.2f, y + 0.5f, 0.0f});
                        b.w.frames(1);
                        sling.get<ObjectSpawner>()->AddBomb();
                        ballAt = {0.0f, y - 7.0f};  // below the view
                        break;
                    }
                }
                b.freeBall(ballAt, {0.0f, 0.0f});
                ASSERT_TRUE(b.w.until([&] { return b.w.state().ball().dead; }, 60)) << label;
                b.w.state().requests().videoContinue.raise();
                b.w.frames(1);
                ASSERT_EQ(b.ui().continues(), 1) << label;
                for (int frame = 0; frame * dt < 2.0f; ++frame) {
                    b.w.frames(1);
                    ASSERT_FALSE(b.w.state().ball().dead) << label << ", died again after " << frame * dt << " s";
                }
                EXPECT_TRUE(b.w.state().hold().inSlingshot()) << label;
            }
}

// What the screens do reaches the flight record: a pause and what it applied, a paid continue with its price and
// the balance left, and the end of the count-up.
TEST(Continue, PausesContinuesAndTheCountUpAreRecorded) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lv_screen_events_" + std::to_string(::getpid()) + ".jsonl");
    ScreenWorld b;
    std::string error;
    ASSERT_TRUE(b.w.services.recorder.start(file, error)) << error;
    b.w.setStock(PowerUp::Shield, 1);
    b.ui().Pause();
    b.ui().Choose(PowerUp::Shield);
    b.ui().Pause();
    b.die();
    b.w.storeBalance(70);
    b.w.seconds(5.0f);  // the count-up from 0 to 70 at twenty a second
    b.ui().MoneyContinue();
    b.w.services.recorder.flush();

    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        const std::string name = e["event"];
        if (name == "pause" || name == "resume" || name == "continue" || name == "countup_end") events.push_back(e);
    }
    std::filesystem::remove(file);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "pause");
    EXPECT_EQ(events[1]["event"], "resume");
    EXPECT_EQ(events[1]["applied"], nlohmann::json::array({"shield"}));
    EXPECT_EQ(events[2]["event"], "countup_end");
    EXPECT_EQ(events[3]["event"], "continue");
    EXPECT_EQ(events[3]["way"], "paid");
    EXPECT_EQ(events[3]["price"], 50);
    EXPECT_EQ(events[3]["balance"], 20);
}

}  // namespace
}  // namespace lv
