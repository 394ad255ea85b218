// The camera: the view it publishes, its follow and its shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "CameraWorld.h"
#include "CourseFixture.h"
#include "shared/ClassWide.h"

namespace lv {
namespace {

using test::CameraWorld;
using test::CourseTest;

TEST_F(CourseTest, CameraClosesAnEighthOfTheWayOnEachPhysicsTick) {
    CameraWorld c(1, [](CameraMover& m, CourseGenerator&) { m.offset = {0.0f, 2.0f, 0.0f}; });
    // The first frame's physics tick comes before the camera's start step; pos + offset is then (0, 2).
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 0.0f);
    classWide.camera.pos.y = 8.0f;
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 10.0f * 0.125f);
    c.w.frames(1);
    EXPECT_FLOAT_EQ(c.camera->position().y, 1.25f + 8.75f * 0.125f);
    EXPECT_FLOAT_EQ(c.camera->position().z, -10.0f);
    EXPECT_FLOAT_EQ(c.camera->position().x, 0.0f);
    // The published position is the camera's at the start of each frame tick.
    EXPECT_FLOAT_EQ(classWide.camera.cameraPos.y, c.camera->position().y);
}

struct Shaking {
    int frames = 0;
    float widest = 0.0f;  // the largest sideways displacement
};

// How the camera shakes after the requests raised by `raise` (called before each frame).
Shaking shakeFrames(const std::function<void(int frame)>& raise) {
    CameraWorld c(1);
    Shaking out;
    for (int f = 0; f < 300; ++f) {
        raise(f);
        c.w.frames(1);
        if (c.mover->isShaking) {
            ++out.frames;
            out.widest = std::max(out.widest, std::abs(c.camera->localPosition().x));
        }
    }
    // Over: nothing owed, and the camera back on the centre line.
    EXPECT_FALSE(c.mover->isShaking);
    EXPECT_EQ(c.mover->pendingShakeDuration, 0.0f);
    EXPECT_FLOAT_EQ(c.camera->localPosition().x, 0.0f);
    return out;
}

TEST_F(CourseTest, ShakeRequestsInOneFrameCountOnceInTwoFramesTwice) {
    // A frame is 0.02 s of real time: one second of shake is 50 frames.
    const Shaking once = shakeFrames([](int f) {
        if (f == 5) {
            classWide.camera.shake.raise();
            classWide.camera.shake.raise();
        }
    });
    const Shaking twice = shakeFrames([](int f) {
        if (f == 5 || f == 6) classWide.camera.shake.raise();
    });
    EXPECT_NEAR(once.frames, 50, 1);
    EXPECT_NEAR(twice.frames, 100, 1);
    // From a camera on the centre line the sideways shake reaches at most `Intensity`.
    EXPECT_GT(once.widest, 0.0f);
    EXPECT_LE(once.widest, 0.25f);
}

}  // namespace
}  // namespace lv
