// The course generator on the camera: the start of the course and the course steps ahead of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CameraWorld.h"
#include "CourseWorld.h"
#include "course/CameraMover.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using test::CameraWorld;
using test::CourseTest;

TEST_F(CourseTest, CreationMeasuresTheViewAndLaysOutFourSlingshots) {
    test::TestWorld::fixtureView = {};  // the camera mover measures the view itself
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        CameraWorld c(seed);
        EXPECT_FLOAT_EQ(c.w.state().camera().cameraHeight, 10.0f);
        EXPECT_FLOAT_EQ(c.w.state().camera().cameraWidth, 10.0f * 540.0f / 960.0f);
        EXPECT_EQ(c.w.state().camera().pos, (Vec3{0.0f, 0.0f, -10.0f}));

        const auto s = c.steps();
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0], (Vec3{0.0f, 0.0f, 0.0f}));
        const float gapMin[] = {2.5f, 4.0f, 4.0f}, gapMax[] = {4.0f, 5.5f, 5.5f};
        for (int i = 1; i < 4; ++i) {
            EXPECT_GE(s[i].y - s[i - 1].y, gapMin[i - 1]) << "seed " << seed;
            EXPECT_LE(s[i].y - s[i - 1].y, gapMax[i - 1]) << "seed " << seed;
            EXPECT_LE(std::abs(s[i].x), c.w.state().camera().cameraWidth / 2.0f - 0.5f);
        }
        EXPECT_FLOAT_EQ(c.course->positionTracker(), s[3].y);
        EXPECT_TRUE(c.course->placedOne());
    }
}

TEST_F(CourseTest, StartRollsOneWallAtTheHeightOfTheThirdSlingshot) {
    // Every wall roll selects the plain wall; the camera stands too low to make any course step.
    CameraWorld c(3, [](CameraMover& m, CourseGenerator& g) {
        g.everyWallRollIsPlainForTests();
        m.object().setLocalPosition({0.0f, -100.0f, -10.0f});
        m.wiring.offset = {0.0f, -100.0f, 0.0f};
    });
    const float third = c.course->positionTracker();
    c.w.frames(3);
    const auto walls = c.w.s().findAllWithTag("Wall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_GE(walls[0]->position().y, third);
    EXPECT_LE(walls[0]->position().y, third + 3.0f);
    EXPECT_LE(std::abs(walls[0]->position().x), c.w.state().camera().cameraWidth / 2.0f - 0.5f);
    EXPECT_EQ(c.steps().size(), 4u);
}

TEST_F(CourseTest, CourseStepsKeepFifteenUnitsAheadOneStepPerFrame) {
    CameraWorld c(7);
    // The camera climbs to its target; each frame makes at most one step, 3 to 6 units above the one before.
    c.w.state().aimCamera(200.0f);
    std::size_t before = c.steps().size();
    int steppingFrames = 0;
    for (int f = 0; f < 400; ++f) {
        c.w.frames(1);
        const std::size_t now = c.steps().size();
        ASSERT_LE(now, before + 1);
        steppingFrames += now > before;
        before = now;
    }
    EXPECT_GT(steppingFrames, 40);
    // Caught up: the newest step stands within the look-ahead above the camera, and no further.
    EXPECT_GE(c.course->positionTracker(), c.camera->position().y + CourseGenerator::lookAhead);
    EXPECT_LE(c.course->positionTracker(), c.camera->position().y + CourseGenerator::lookAhead + 6.0f);
    // Each slingshot 3 to 6 units above the slingshot before it. A blocker takes a slingshot's place but not its
    // height: it stands 3 to 6 above the slingshot below it, and the slingshot after it rises from that one too.
    const auto s = c.steps("Slingshot");
    for (std::size_t i = 4; i < s.size(); ++i) {
        EXPECT_GE(s[i].y - s[i - 1].y, 3.0f - 1e-4f) << i;
        EXPECT_LE(s[i].y - s[i - 1].y, 6.0f + 1e-4f) << i;
        EXPECT_LE(std::abs(s[i].x), c.w.state().camera().cameraWidth / 2.0f - 0.7f + 1e-5f);
    }
    const auto blockers = c.steps("Blocker");
    EXPECT_GT(blockers.size(), 0u);
    for (Vec3 b : blockers) {
        float below = -1e9f;
        for (Vec3 sl : s)
            if (sl.y < b.y) below = std::max(below, sl.y);
        EXPECT_GE(b.y - below, 3.0f - 1e-4f);
        EXPECT_LE(b.y - below, 6.0f + 1e-4f);
    }
    // Items of every chain came with the steps, none above the newest step's reach.
    int items = 0;
    for (const char* tag : {"Wall", "WallBounce", "Laser", "Coin1", "Coin2", "Coin3"})
        for (GameObject* o : c.w.s().findAllWithTag(tag)) {
            ++items;
            EXPECT_LE(o->position().y, c.course->positionTracker() + 3.0f);
        }
    EXPECT_GT(items, 10);
}

// The frame of each new course step while the camera's target climbs at 8 units a second, with or without a
// shake request every third of a second.
std::vector<int> stepFrames(float frameTime, bool shaking) {
    CameraWorld c(7, {}, frameTime);
    std::vector<int> out;
    std::size_t before = c.steps().size();
    for (int f = 0; f < static_cast<int>(12.0f / frameTime); ++f) {
        if (shaking && f % static_cast<int>(0.33f / frameTime) == 0) c.w.state().requests().shake.raise();
        c.w.state().aimCamera(8.0f * frameTime * static_cast<float>(f));
        c.w.frames(1);
        const std::size_t now = c.steps().size();
        if (now > before) out.push_back(f);
        before = now;
    }
    return out;
}

TEST_F(CourseTest, TheShakeIsALookAndNeverMovesWhenTheCourseStepsCome) {
    for (float frameTime : {1.0f / 25.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        const std::vector<int> still = stepFrames(frameTime, false);
        EXPECT_GT(still.size(), 15u);
        EXPECT_EQ(stepFrames(frameTime, true), still) << "frame time " << frameTime;
    }
}

}  // namespace
}  // namespace lv
