// The camera: the view it publishes, its follow and its shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "CameraWorld.h"
#include "CourseWorld.h"
#include "course/CameraMover.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using test::CameraWorld;
using test::CourseTest;
using test::TestWorld;

TEST_F(CourseTest, CameraClosesAnEighthOfTheWayOnEachPhysicsTick) {
    CameraWorld c(1, [](CameraMover& m, CourseGenerator&) { m.wiring.offset = {0.0f, 2.0f, 0.0f}; });
    // The first frame's physics tick comes before the camera's start step; pos + offset is then (0, 2).
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 0.0f);
    c.w.state().aimCamera(8.0f);
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 10.0f * 0.125f);
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 1.25f + 8.75f * 0.125f);
    EXPECT_FLOAT_EQ(c.camera->position().z, -10.0f);
    EXPECT_FLOAT_EQ(c.camera->position().x, 0.0f);
    // The published position is the camera's at the start of each frame tick.
    EXPECT_FLOAT_EQ(c.w.state().camera().cameraPos.y, c.camera->position().y);
}

// Where the last run left the target, the camera's creation in the next scene puts it back.
TEST_F(CourseTest, TheTargetIsBackAtTheStartWithEveryNewScene) {
    TestWorld w;
    auto build = [](Scene& s) { s.create("Main Camera").add<CameraMover>(); };
    w.load(build);
    w.frames(1);
    EXPECT_EQ(w.state().camera().pos, (Vec3{0.0f, 0.0f, -10.0f}));
    w.state().aimCamera(120.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.state().camera().pos.y, 120.0f);
    w.s().requestReload();
    w.frames(1);
    EXPECT_EQ(w.state().camera().pos, (Vec3{0.0f, 0.0f, -10.0f}));
}

struct Shaking {
    int frames = 0;
    float widest = 0.0f;  // the largest sideways displacement
};

// How the camera shakes after the requests raised by `raise` (called before each frame).
Shaking shakeFrames(const std::function<void(int frame, Requests&)>& raise) {
    CameraWorld c(1);
    Shaking out;
    for (int f = 0; f < 300; ++f) {
        raise(f, c.w.state().requests());
        c.w.frames(1);
        if (c.mover->isShaking()) {
            ++out.frames;
            out.widest = std::max(out.widest, std::abs(c.camera->localPosition().x));
        }
    }
    // Over: nothing owed, and the camera back on the centre line.
    EXPECT_FALSE(c.mover->isShaking());
    EXPECT_EQ(c.mover->pendingShakeSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(c.camera->localPosition().x, 0.0f);
    return out;
}

TEST_F(CourseTest, ShakeRequestsInOneFrameCountOnceInTwoFramesTwice) {
    // A frame is 0.02 s of real time: one second of shake is 50 frames.
    const Shaking once = shakeFrames([](int f, Requests& requests) {
        if (f == 5) {
            requests.shake.raise();
            requests.shake.raise();
        }
    });
    const Shaking twice = shakeFrames([](int f, Requests& requests) {
        if (f == 5 || f == 6) requests.shake.raise();
    });
    EXPECT_NEAR(once.frames, 50, 1);
    EXPECT_NEAR(twice.frames, 100, 1);
    // From a camera on the centre line the sideways shake reaches at most `Intensity`.
    EXPECT_GT(once.widest, 0.0f);
    EXPECT_LE(once.widest, 0.25f);
}

TEST_F(CourseTest, WithReducedMotionTheViewNeverShakes) {
    for (float dt : {0.02f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        CameraWorld c(1, {}, dt);
        playerSettings(c.w.services).setReducedMotion(true);
        for (int f = 0; f < 100; ++f) {
            if (f % 10 == 0) c.w.state().requests().shake.raise();
            c.mover->Shake(1.0f);
            c.w.frames(1);
            ASSERT_FALSE(c.mover->isShaking());
            ASSERT_EQ(c.camera->localPosition().x, 0.0f);
        }
        EXPECT_FALSE(c.w.state().requests().shake.raised()) << "the requests are taken, not left for later";
    }
}

// A quick climb (8 units a second, faster than a slingshot a second) with a catch's shake request every half
// second for the first four seconds, as a run of quick catches raises them; then the target stops.
struct Climb {
    const char* name;
    float frameTime;
    bool stalls;  // one 0.1 s frame every second
};

struct CameraTrace {
    std::vector<Vec3> at;  // the camera after each frame
    std::vector<bool> shaking;
    double shookFor = 0.0;  // real time spent shaking
};

CameraTrace climbWithShakes(const Climb& climb, bool requests) {
    constexpr float kClimbSpeed = 8.0f, kClimbTime = 10.0f, kEnd = 14.0f;
    constexpr float kRequestEvery = 0.5f, kRequestsUntil = 4.0f;
    CameraWorld c(1, {}, climb.frameTime);
    CameraTrace out;
    float t = 0.0f, nextRequest = 0.25f, nextStall = 1.0f;
    while (t < kEnd) {
        const bool stall = climb.stalls && t >= nextStall;
        if (stall) nextStall += 1.0f;
        c.w.dt = stall ? 0.1f : climb.frameTime;
        if (requests && t >= nextRequest && t < kRequestsUntil) {
            c.w.state().requests().shake.raise();
            nextRequest += kRequestEvery;
        }
        t += c.w.dt;
        c.w.state().aimCamera(kClimbSpeed * std::min(t, kClimbTime));
        c.w.frames(1);
        out.at.push_back(c.camera->position());
        out.shaking.push_back(c.mover->isShaking());
        if (c.mover->isShaking()) out.shookFor += c.w.dt;
    }
    EXPECT_FALSE(c.mover->isShaking()) << climb.name;
    return out;
}

TEST_F(CourseTest, ChainedShakesRideOnTheFollowAndNeverHoldTheCameraBack) {
    const Climb climbs[] = {{"1/25 s", 1.0f / 25.0f, false},
                            {"1/30 s", 1.0f / 30.0f, false},
                            {"1/60 s", 1.0f / 60.0f, false},
                            {"1/144 s", 1.0f / 144.0f, false},
                            {"1/60 s with 0.1 s stalls", 1.0f / 60.0f, true}};
    for (const Climb& climb : climbs) {
        const CameraTrace still = climbWithShakes(climb, false);
        const CameraTrace shaken = climbWithShakes(climb, true);
        ASSERT_EQ(still.at.size(), shaken.at.size()) << climb.name;
        // Without shakes the camera keeps up with the climb: the trace to compare against is a real follow.
        EXPECT_NEAR(still.at.back().y, 80.0f, 0.05f) << climb.name;

        // Eight requests of a second each: eight seconds of shake in real time, begun with the first request.
        EXPECT_NEAR(shaken.shookFor, 8.0, 0.1 + climb.frameTime) << climb.name;
        int displaced = 0;
        for (std::size_t f = 0; f < shaken.at.size(); ++f) {
            const Vec3 d = shaken.at[f] - still.at[f];
            if (shaken.shaking[f]) {
                // The shake is an offset on the followed position, within its reach: 0.25 across, 0.2 up or down.
                ASSERT_LE(std::abs(d.x), 0.25f + 1e-4f) << climb.name << " frame " << f;
                ASSERT_LE(std::abs(d.y), 0.2f + 1e-3f) << climb.name << " frame " << f;
                displaced += d.x != 0.0f;
            } else {
                // Still: exactly where the follow alone puts it.
                ASSERT_NEAR(d.x, 0.0f, 1e-6f) << climb.name << " frame " << f;
                ASSERT_NEAR(d.y, 0.0f, 1e-3f) << climb.name << " frame " << f;
            }
            EXPECT_FLOAT_EQ(shaken.at[f].z, -10.0f);
        }
        // It does shake.
        EXPECT_GT(displaced, 7.0f * 0.9f / climb.frameTime) << climb.name;
    }
}

}  // namespace
}  // namespace lv
