// The pull both slingshots share: the drag's reach, the release, and the launch at the first tick the speed
// drops, with the fastest tick's velocity; and a full pull of the real starting slingshot at every frame rate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "run/BallWorld.h"
#include "slingshots/Pull.h"

namespace lv {
namespace {

TEST(Pull, TheDraggedBallStaysWithinTheBandsReach) {
    const Pull pull(1.0f);
    const Vec2 anchor{2.0f, 3.0f};
    struct Case {
        Vec2 finger, stands;
    };
    const Case cases[] = {
        {{2.0f, 2.5f}, {2.0f, 2.5f}},  // within reach: where the finger is
        {{2.0f, 3.0f}, {2.0f, 3.0f}},  // on the anchor
        {{2.0f, 1.0f}, {2.0f, 2.0f}},  // twice the reach straight down: on the circle
        {{5.0f, 7.0f}, {2.6f, 3.8f}},  // a 3-4-5 pull: one unit towards the finger
    };
    for (const Case& c : cases) {
        const Vec2 at = pull.clamp(anchor, c.finger);
        EXPECT_NEAR(at.x, c.stands.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(at.y, c.stands.y, 1e-5f) << c.finger.x << "," << c.finger.y;
    }
}

TEST(Pull, AHigherSensitivityTakesTheBallFurtherThanTheFingerUpToTheSameReach) {
    const Pull pull(1.0f);
    const Vec2 anchor{2.0f, 3.0f};
    struct Case {
        float sensitivity;
        Vec2 finger, stands;
    };
    const Case cases[] = {
        {2.0f, {2.0f, 2.5f}, {2.0f, 2.0f}},   // half a reach of finger: a full pull at 200%
        {1.5f, {2.0f, 2.6f}, {2.0f, 2.4f}},   // 0.4 of finger: 0.6 of pull
        {1.25f, {2.0f, 2.0f}, {2.0f, 2.0f}},  // a full pull stays a full pull
        {2.0f, {2.3f, 3.4f}, {2.6f, 3.8f}},   // a 3-4-5 half pull: one unit towards the finger
        {2.0f, {2.0f, 3.0f}, {2.0f, 3.0f}},   // on the anchor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        const Vec2 at = pull.clamp(anchor, c.finger, c.sensitivity);
        EXPECT_NEAR(at.x, c.stands.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(at.y, c.stands.y, 1e-5f) << c.finger.x << "," << c.finger.y;
    }
}

TEST(Pull, TheLaunchComesAtTheFirstTickTheSpeedDropsWithTheFastestTicksVelocity) {
    struct Case {
        std::vector<Vec2> ticks;  // the ball's velocity at each physics tick after the release
        int launchAt;             // the tick that launches; -1: none
        Vec2 launch;
    };
    const Case cases[] = {
        {{{0, 2}, {0, 5}, {0, 9}, {0, 8}, {0, 3}}, 3, {0, 9}},
        {{{1, 1}, {3, 3}, {3, -3}, {0, 1}}, 3, {3, -3}},  // the same speed is no drop
        {{{0, 1}, {0, 2}, {0, 3}}, -1, {}},               // still speeding up
    };
    for (const Case& c : cases) {
        Pull pull;
        EXPECT_FALSE(pull.tick({0, 1})) << "nothing before a release";
        pull.grab();
        EXPECT_TRUE(pull.pressed());
        pull.release(0.75f);
        EXPECT_FALSE(pull.pressed());
        EXPECT_TRUE(pull.launching());
        EXPECT_FLOAT_EQ(pull.length(), 0.75f);
        int launchedAt = -1;
        std::optional<Vec2> launch;
        for (std::size_t i = 0; i < c.ticks.size() && launchedAt < 0; ++i)
            if ((launch = pull.tick(c.ticks[i]))) launchedAt = static_cast<int>(i);
        EXPECT_EQ(launchedAt, c.launchAt);
        if (launch) {
            EXPECT_EQ(*launch, c.launch);
        }
    }
}

TEST(Pull, AGrabWhileALaunchIsPendingCallsItOff) {
    Pull pull;
    pull.grab();
    pull.release(1.0f);
    EXPECT_FALSE(pull.tick({0, 9}));
    pull.grab();
    EXPECT_FALSE(pull.launching());
    EXPECT_FALSE(pull.tick({0, 1})) << "the drop after the grab launches nothing";
    EXPECT_TRUE(pull.grabbed());
    pull.release(0.5f);
    pull.release(0.2f);  // a second report of the same release, as a frame of several ticks gives
    EXPECT_FLOAT_EQ(pull.length(), 0.5f);
    Pull untouched;
    untouched.release(1.0f);
    EXPECT_FALSE(untouched.launching()) << "a release without a grab launches nothing";
}

// A full pull launches at the tuned 13.86 units/s whatever the frame rate, a stall included.
TEST(Pull, AFullPullOfTheStartingSlingshotLaunchesAtTheTunedSpeedAtEveryFrameRate) {
    for (const float dt : {1.0f / 25.0f, 1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f}) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("lv_pull_events_" + std::to_string(::getpid()) + ".jsonl");
        {
            test::BallWorld b;
            std::string error;
            ASSERT_TRUE(b.w.services.recorder.start(file, error)) << error;
            b.w.dt = dt;
            b.w.seconds(1.0f);  // the ball settles on its spring
            b.w.finger.down(b.screenOf(b.body().position()));
            b.w.frames(1);
            b.w.finger.move(b.screenOf(b.anchor() - Vec2{0.0f, 3.0f}));  // beyond the reach: a full pull
            b.w.seconds(0.3f);
            b.w.finger.up();
            ASSERT_TRUE(b.w.until([&] { return b.w.state().startingSlingshot().shot; }, 200)) << dt;
            b.w.services.recorder.flush();
        }
        std::vector<nlohmann::json> launches;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            if (e.value("event", "") == "launch") launches.push_back(e);
        }
        std::filesystem::remove(file);
        ASSERT_EQ(launches.size(), 1u) << dt;
        EXPECT_NEAR(launches[0]["pullLength"].get<float>(), 1.0f, 1e-3f) << dt;
        EXPECT_NEAR(launches[0]["speed"].get<float>(), 13.86f, 13.86f * 0.03f) << dt;
    }
}

}  // namespace
}  // namespace lv
