// The player's game speed and pull sensitivity where they meet the ball: a slower game flies the same flight,
// only slower in real time, at every frame rate; a more sensitive pull reaches a full pull with less finger; and a
// slower run's best score is kept apart from the full-speed one.
#include <gtest/gtest.h>

#include <string>

#include "platform/Camera.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "run/BallScript.h"
#include "run/BallWorld.h"
#include "shared/KeysForTools.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {
namespace {

struct Flight {
    float launchSpeed = 0.0f;  // world units per second of game time, just after the launch
    float apexHeight = 0.0f;   // above the anchor
    float realSeconds = 0.0f;  // from the release to the apex, in frame time
};

// A pull of `fingerTravel` straight down from the anchor, held, then let go; the flight to its apex.
Flight launch(int speedPercent, int sensitivityPercent, float fingerTravel, float dt) {
    test::BallWorld b;
    PlayerSettings& settings = playerSettings(b.s());
    settings.setGameSpeedPercent(speedPercent);
    settings.setPullSensitivityPercent(sensitivityPercent);
    b.w.dt = dt;
    b.w.seconds(1.0f);  // the ball settles on its spring
    b.w.finger.down(b.screenOf(b.body().position()));
    b.w.frames(1);
    b.w.finger.move(b.screenOf(b.anchor() - Vec2{0.0f, fingerTravel}));
    b.w.seconds(0.4f);
    b.w.finger.up();
    Flight f;
    const float anchorY = b.anchor().y;
    float real = 0.0f;
    bool launched = false;
    for (int i = 0; i < static_cast<int>(6.0f / dt); ++i) {
        b.w.frames(1);
        real += dt;
        if (!launched && b.w.state().startingSlingshot().shot) {
            launched = true;
            f.launchSpeed = b.body().velocity().length();
        }
        if (launched && b.body().velocity().y <= 0.0f) break;
        f.apexHeight = b.body().position().y - anchorY;
    }
    EXPECT_TRUE(launched);
    f.realSeconds = real;
    return f;
}

TEST(GameSpeed, ASlowerGameFliesTheSameFlightOnlySlowerAtEveryFrameRate) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        const Flight full = launch(100, 100, 3.0f, dt);
        EXPECT_NEAR(full.launchSpeed, 13.86f, 13.86f * 0.03f);
        for (const int speed : {85, 70}) {
            SCOPED_TRACE(speed);
            const Flight slow = launch(speed, 100, 3.0f, dt);
            EXPECT_NEAR(slow.launchSpeed, full.launchSpeed, full.launchSpeed * 0.02f) << "a launch is as fast in game time";
            EXPECT_NEAR(slow.apexHeight, full.apexHeight, 0.15f) << "and flies as high";
            const float stretch = 100.0f / static_cast<float>(speed);
            EXPECT_NEAR(slow.realSeconds, full.realSeconds * stretch, 3.0f * dt + 0.03f) << "in more of the player's time";
        }
    }
}

TEST(GameSpeed, AMoreSensitivePullReachesAFullPullWithLessFinger) {
    struct Case {
        int sensitivity;
        float fingerTravel;  // in units of the band's reach
        float launchSpeed;
    };
    const Case cases[] = {
        {100, 0.5f, 13.86f * 0.5f},  // half a pull at the usual sensitivity
        {200, 0.5f, 13.86f},         // the same finger at 200%: a full pull
        {150, 0.5f, 13.86f * 0.75f},
        {125, 1.0f, 13.86f},  // a full pull stays full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        const Flight f = launch(100, c.sensitivity, c.fingerTravel, 1.0f / 60.0f);
        EXPECT_NEAR(f.launchSpeed, c.launchSpeed, 13.86f * 0.04f);
    }
}

TEST(GameSpeed, ASlowerRunsBestIsKeptApartFromTheFullSpeedOne) {
    struct Case {
        int speed;
        const char* key;
    };
    for (const Case c : {Case{100, "highScore"}, Case{85, "highScore85"}, Case{70, "highScore70"}}) {
        SCOPED_TRACE(c.speed);
        test::BallWorld b;
        b.w.store->setInt("highScore", 40);
        b.w.store->setInt("highScore85", 12);
        playerSettings(b.s()).setGameSpeedPercent(c.speed);
        b.w.frames(2);
        BallScript& ball = *b.parts.ball->get<BallScript>();
        const int before = b.w.store->getInt(c.key);
        EXPECT_EQ(ball.highScore(), before) << "the run competes with its own speed's best";
        b.w.state().ball(KeysForTools::ball()).score = 20;
        ball.StopGame();
        // 20 beats the slower bests (12 and none) and not the full-speed 40.
        EXPECT_EQ(b.w.store->getInt(c.key), c.speed == 100 ? 40 : 20);
        for (const char* other : {"highScore", "highScore85", "highScore70"})
            if (std::string(other) != c.key)
                EXPECT_EQ(b.w.store->getInt(other), std::string(other) == "highScore"     ? 40
                                                    : std::string(other) == "highScore85" ? 12
                                                                                          : 0)
                    << other << " is left alone";
    }
}

}  // namespace
}  // namespace lv
