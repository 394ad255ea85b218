// A whole run in the real scene, headless: the ball hangs in the starting slingshot with the stored look, a pull
// launches it at the tuned speed into the first course slingshot, a launch down loses it below the view, the run
// stops and saves, and a touch after one second reloads the scene and counts the next game.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ads/GoogleAds.h"
#include "app/GameSession.h"
#include "colours/ColourScript.h"
#include "course/CameraMover.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/PrefStore.h"
#include "run/BallScript.h"
#include "run/ItemManager.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {
namespace {

struct Player {
    GameSession session;
    InputRecorder finger;

    Player() : session(SessionConfig{.inMemoryStore = true, .seed = 7}) {}

    Scene& s() { return session.scene(); }
    // One physics tick per frame, so no press or release falls in a frame without one.
    void frames(int n) {
        for (int i = 0; i < n; ++i) session.frame(finger.next(), kPhysicsStep);
    }
    bool until(const std::function<bool()>& cond, int maxFrames) {
        for (int i = 0; i < maxFrames && !cond(); ++i) frames(1);
        return cond();
    }
    GameObject& ball() { return *s().findWithTag("Player"); }
    Body& body() { return *ball().body(); }
    Vec2 screenOf(Vec2 world) { return s().mainCamera()->worldToScreen(world); }
    // Presses on the ball, drags it by `pull` from where it rests, lets go.
    void pullAndRelease(Vec2 pull) {
        const Vec2 rest = body().position();
        finger.down(screenOf(rest));
        frames(1);
        finger.move(screenOf(rest + pull));
        frames(8);
        finger.up();
    }
};

TEST(GameFlow, ARunFromTheStartingSlingshotToTheReload) {
    Player p;
    PrefStore& store = p.session.store();
    store.setInt(keys::currentBall, 4);
    store.setInt(keys::currentPattern, 1);
    store.setInt(keys::currentScore, 30);
    store.setInt("amountOfShields", 2);
    store.setInt(keys::highScore, 20);
    p.s().requestReload();  // the stocks are read when the scene is made
    p.frames(1);
    p.frames(60);

    // Hanging in the starting slingshot, below the first course slingshot, with the stored look.
    GameObject& anchor = *p.s().findByName("Starting Anchor");
    EXPECT_LT(distance(p.body().position(), anchor.position().xy()), 0.05f);
    EXPECT_LT(anchor.position().y, -1.5f);
    ASSERT_NE(p.ball().get<StartingSlingshot>(), nullptr);
    BallScript& ballScript = *p.ball().get<BallScript>();
    EXPECT_EQ(ballScript.wiring.ballImage->colour, Colour(ColourScript::Cyan));
    EXPECT_TRUE(ballScript.wiring.allPatterns[1]->activeSelf());
    EXPECT_FALSE(ballScript.wiring.allPatterns[0]->activeSelf());
    EXPECT_EQ(store.getInt(keys::totalGames), 2) << "the first load and the reload each count";
    EXPECT_EQ(p.session.state().wallet().balance(), 30);
    EXPECT_EQ(p.session.state().items().count(PowerUp::Shield), 2);

    // A full pull straight down launches at the tuned speed, into the course slingshot at the origin.
    p.pullAndRelease({0.0f, -1.0f});
    Vec2 peak, falling;
    for (int i = 0; i < 100 && !p.session.state().startingSlingshot().shot; ++i) {
        peak = falling;
        falling = p.body().velocity();
        p.frames(1);
    }
    ASSERT_TRUE(p.session.state().startingSlingshot().shot);
    EXPECT_NEAR(peak.length(), 13.86f, 13.86f * 0.03f);
    ASSERT_TRUE(p.until([&] { return p.session.state().hold().inSlingshot(); }, 150)) << "caught by the first course slingshot";
    EXPECT_TRUE(p.session.state().ball().started);
    EXPECT_EQ(p.session.state().ball().score, 0) << "the first catch of a run scores nothing";
    EXPECT_EQ(p.session.state().ball().slingshotPos, (Vec3{0.0f, 0.0f, 0.0f}));

    // A unit spent from the pause panel, then a launch straight down: the ball is lost below the view.
    p.session.state().items().take(PowerUp::Shield);
    std::vector<PrefStore::Values> saves;
    store.onSave = [&](const PrefStore::Values& values) { saves.push_back(values); };
    p.frames(40);  // the first slingshot's touch delay
    p.pullAndRelease({0.0f, 1.0f});
    ASSERT_TRUE(p.until([&] { return p.session.state().ball().stop; }, 300)) << "lost below the view";
    // The run's end is one commit of what changed: the stocks and the all-time total never written before, the
    // spent shield; the balance and the high score are as they were.
    const PrefStore::Values stop{{"amountOfAimers", 0},  {"amountOfDoubles", 0}, {"amountOfGravitys", 0}, {"amountOfMagnets", 0},
                                 {"amountOfSafetys", 0}, {"amountOfShields", 1}, {"overallScore", 0}};
    EXPECT_EQ(saves, std::vector<PrefStore::Values>{stop});
    store.onSave = nullptr;
    EXPECT_TRUE(p.session.state().ball().dead);
    EXPECT_LT(p.body().position().y, p.session.state().camera().cameraPos.y - p.session.state().camera().cameraHeight / 2.0f);
    EXPECT_EQ(store.getInt("amountOfShields"), 1);
    EXPECT_EQ(store.getInt(keys::currentScore), 30);
    EXPECT_EQ(store.getInt(keys::highScore), 20);
    GameObject* endPanel = p.s().findByName("End Panel");
    ASSERT_NE(endPanel, nullptr);

    // A touch in the first second does nothing; one after it reloads the scene.
    const std::uint64_t loads = p.s().loadCount();
    p.finger.down({270.0f, 880.0f});
    p.frames(20);
    p.finger.up();
    p.frames(1);
    EXPECT_EQ(p.s().loadCount(), loads);
    ASSERT_TRUE(p.until([&] { return p.session.state().ball().canEnd; }, 60));
    p.finger.down({270.0f, 880.0f});
    p.frames(2);
    p.finger.up();
    EXPECT_EQ(p.s().loadCount(), loads + 1);
    EXPECT_FALSE(p.session.state().requests().PlayVideo.raised())
        << "the ad placement made by the reload lowers the last run's request";
    EXPECT_EQ(p.session.state().ball().badScore, 1);
    p.frames(30);
    EXPECT_EQ(store.getInt(keys::totalGames), 3);
    EXPECT_FALSE(p.session.state().ball().stop);
    EXPECT_NE(p.ball().get<StartingSlingshot>(), nullptr) << "a fresh ball hangs in the starting slingshot";
    EXPECT_LT(distance(p.body().position(), p.s().findByName("Starting Anchor")->position().xy()), 0.1f);
}

}  // namespace
}  // namespace lv
