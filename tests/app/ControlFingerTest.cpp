// The keyboard and the pad play the whole game as a finger does: the arrows and the stick pull both slingshots by
// the one pull's rules and launch at the tuned speed at every frame rate, space and A let go, Escape pauses and
// resumes a run, and once a run is over the let-go key goes on as a tap does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PlayerSettings.h"
#include "shared/Tags.h"

namespace lv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrameTimes[] = {1.0f / 25.0f, 1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f};
constexpr float kFullPullSpeed = 13.86f;

// A whole game on an in-memory store, driven by control events, with its flight record read back.
struct ControlledGame {
    fs::path events;
    std::unique_ptr<GameSession> session;
    float dt;

    explicit ControlledGame(float frameTime, std::uint64_t seed = 3) : dt(frameTime) {
        static int made = 0;
        events = fs::temp_directory_path() / ("lv_control_finger_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
        session = std::make_unique<GameSession>(SessionConfig{.inMemoryStore = true, .seed = seed, .eventsFile = events});
        session->layOut(540, 960);
    }
    ~ControlledGame() {
        session.reset();
        fs::remove(events);
    }

    void frame(std::vector<ControlEvent> controls = {}) {
        FrameInput input;
        input.controls = std::move(controls);
        session->layOut(540, 960);
        session->frame(input, dt);
    }
    void seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += dt) frame();
    }
    // One press and its release a frame later.
    void tap(Key k) {
        frame({ControlEvent::keyDown(k)});
        frame({ControlEvent::keyUp(k)});
    }
    void hold(Key k, float s) {
        frame({ControlEvent::keyDown(k)});
        seconds(s);
        frame({ControlEvent::keyUp(k)});
    }
    bool until(const std::function<bool()>& holds, float most) {
        for (float t = 0.0f; t < most; t += dt) {
            if (holds()) return true;
            frame();
        }
        return holds();
    }
    std::vector<json> record(const std::string& name) {
        session->services().recorder.flush();
        std::vector<json> out;
        std::ifstream in(events);
        for (std::string line; std::getline(in, line);)
            if (json e = json::parse(line); e["event"] == name) out.push_back(e);
        return out;
    }
    RunState& state() { return session->state(); }
    Body& ball() { return *session->scene().findWithTag(tags::Player)->body(); }
};

TEST(ControlFinger, ArrowsPullBothSlingshotsFullyAndSpaceLaunchesAtTheTunedSpeedAtEveryFrameRate) {
    for (const float dt : kFrameTimes) {
        ControlledGame game(dt);
        game.seconds(0.5f);
        game.hold(Key::Down, 1.0f);  // past the 0.8 s a full pull takes
        game.tap(Key::Space);
        ASSERT_TRUE(game.until([&] { return !game.record("catch").empty(); }, 3.0f)) << dt;
        game.seconds(0.6f);  // the caught ball settles and the touch delay ends
        game.hold(Key::Down, 1.0f);
        game.tap(Key::Space);
        ASSERT_TRUE(game.until([&] { return game.record("launch").size() == 2; }, 2.0f)) << dt;

        const std::vector<json> launches = game.record("launch");
        EXPECT_EQ(launches[0]["from"], "start");
        EXPECT_EQ(launches[1]["from"], "slingshot");
        for (const json& launch : launches) {
            EXPECT_NEAR(launch["pullLength"].get<float>(), 1.0f, 2e-3f) << dt;
            EXPECT_NEAR(launch["speed"].get<float>(), kFullPullSpeed, kFullPullSpeed * 0.03f) << dt;
        }
    }
}

TEST(ControlFinger, AnArrowTurnsThePullAndShiftTurnsItAFifthAsFast) {
    struct Case {
        bool fine;
        float sideways;  // how far Left moved the pull, against the full pull straight down
    };
    for (const Case c : {Case{false, 0.25f}, Case{true, 0.05f}}) {
        ControlledGame game(1.0f / 60.0f);
        game.seconds(0.5f);
        game.hold(Key::Down, 1.0f);
        if (c.fine) game.frame({ControlEvent::keyDown(Key::Shift)});
        game.hold(Key::Left, 0.2f);
        game.frame({ControlEvent::keyUp(Key::Shift), ControlEvent::keyDown(Key::Space)});
        ASSERT_TRUE(game.until([&] { return game.state().startingSlingshot().shot; }, 1.0f));
        // Pulled down and to the left, the ball flies up and to the right.
        const Vec2 v = game.ball().velocity();
        EXPECT_GT(v.y, 0.0f);
        EXPECT_NEAR(v.x / v.y, c.sideways, 0.2f * c.sideways) << "fine " << c.fine;
    }
}

TEST(ControlFinger, TheStickPullsAsFarAsItIsPushedPastItsRestAndAOrATriggerLetsGo) {
    struct Case {
        Vec2 stick;
        ControlEvent letGo;
        float pull;             // the pull length the launch reports
        int sensitivity = 100;  // the finger's pull sensitivity, which is the finger's and not the stick's
    };
    const Case cases[] = {
        {{0.0f, 1.0f}, ControlEvent::padDown(PadButton::A), 1.0f},
        {{0.0f, 0.6f}, ControlEvent::padDown(PadButton::RightTrigger), 0.5f},  // (0.6 - 0.2) / 0.8
        {{0.36f, 0.48f}, ControlEvent::padDown(PadButton::X), 0.5f},
        {{0.0f, 0.6f}, ControlEvent::padDown(PadButton::A), 0.5f, 200},
    };
    for (const float dt : kFrameTimes)
        for (const Case& c : cases) {
            ControlledGame game(dt);
            playerSettings(game.session->services()).setPullSensitivityPercent(c.sensitivity);
            game.frame({ControlEvent::padAdded()});
            game.seconds(0.5f);
            game.frame({ControlEvent::padStick(c.stick)});
            game.seconds(0.5f);
            // Still pushed when it lets go: the stick must come back to rest before it takes the ball again, so the
            // launch is not called off by a new grab.
            game.frame({c.letGo});
            ASSERT_TRUE(game.until([&] { return game.state().startingSlingshot().shot; }, 1.0f)) << dt;
            const std::vector<json> launches = game.record("launch");
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_NEAR(launches[0]["pullLength"].get<float>(), c.pull, 2e-3f) << dt;
            if (c.stick.x != 0.0f) {
                EXPECT_LT(game.ball().velocity().x, 0.0f) << "pushed right, it flies left";
            }
        }
}

TEST(ControlFinger, AStickAtRestOrAPadWithoutAPullDoesNotTakeTheBall) {
    ControlledGame game(1.0f / 60.0f);
    game.frame({ControlEvent::padAdded(), ControlEvent::padStick({0.12f, 0.1f})});
    game.seconds(0.3f);
    game.frame({ControlEvent::padDown(PadButton::A)});
    game.seconds(1.0f);
    EXPECT_FALSE(game.state().startingSlingshot().shot);
    EXPECT_TRUE(game.record("launch").empty());
    // Unplugged mid-pull, the pad leaves the ball pulled where it was, and the keyboard goes on from there.
    game.frame({ControlEvent::padStick({0.0f, 1.0f})});
    game.seconds(0.2f);
    game.frame({ControlEvent::padRemoved()});
    game.seconds(0.5f);
    EXPECT_FALSE(game.state().startingSlingshot().shot);
    game.hold(Key::Up, 0.4f);
    game.tap(Key::Space);
    ASSERT_TRUE(game.until([&] { return game.state().startingSlingshot().shot; }, 1.0f));
    EXPECT_NEAR(game.record("launch")[0]["pullLength"].get<float>(), 0.5f, 0.03f);
}

TEST(ControlFinger, EscapePausesAndResumesARunAndOnceItIsOverSpaceGoesOnAsATapDoes) {
    ControlledGame game(1.0f / 60.0f);
    game.seconds(0.5f);
    game.hold(Key::Down, 1.0f);
    game.tap(Key::Space);
    ASSERT_TRUE(game.until([&] { return !game.record("catch").empty(); }, 3.0f));
    game.seconds(0.6f);
    game.hold(Key::Down, 0.2f);  // a short pull: the ball falls short and the run ends
    game.seconds(0.3f);          // the pull is held: the in-game screen is up
    game.tap(Key::Escape);
    EXPECT_EQ(game.record("pause").size(), 1u);
    EXPECT_EQ(game.state().ball().stop, false);
    // Paused, the arrows have nothing to pull: they walk the panel as the d-pad does.
    const auto focused = [&game] {
        const Button* b = game.session->scene().ui().focused();
        return b ? b->object().name() : std::string();
    };
    EXPECT_EQ(focused(), "Choose Aimer");
    game.tap(Key::Right);
    EXPECT_EQ(focused(), "Choose Double");
    game.tap(Key::Down);
    EXPECT_EQ(focused(), "Choose Gravity");
    game.tap(Key::Escape);
    EXPECT_EQ(game.record("resume").size(), 1u);
    game.tap(Key::Space);
    ASSERT_TRUE(game.until([&] { return game.state().ball().stop; }, 5.0f));

    game.tap(Key::Space);  // before the end panel's second: nothing
    EXPECT_TRUE(game.record("scene_reload").empty());
    game.seconds(1.1f);
    game.frame({ControlEvent::padDown(PadButton::A)});  // A is the end panel's press, on its continue offers
    game.frame();
    EXPECT_TRUE(game.record("scene_reload").empty());
    EXPECT_EQ(focused(), "Pay Continue") << "A brought the ring out on an offer";
    game.tap(Key::Right);
    EXPECT_EQ(focused(), "Watch Video");
    game.tap(Key::Space);
    game.frame();
    EXPECT_EQ(game.record("scene_reload").size(), 1u);
}

}  // namespace
}  // namespace lv
