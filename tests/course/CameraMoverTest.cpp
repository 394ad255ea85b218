// The camera: the view it measures, the start of the course, the course steps ahead of it, its follow and shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CourseFixture.h"
#include "platform/Drawables.h"
#include "shared/ClassWide.h"

namespace lv {
namespace {

using test::CourseTest;
using test::TestWorld;

// A camera with the generator and bare tagged templates for everything it spawns.
struct CourseWorld {
    TestWorld w;
    CameraMover* mover = nullptr;
    GameObject* camera = nullptr;

    explicit CourseWorld(std::uint64_t seed, const std::function<void(CameraMover&)>& tune = {}) : w(seed) {
        w.dt = 0.02f;  // one physics tick per frame
        w.load([&](Scene& s) {
            auto tagged = [&](const char* tag) -> GameObject* {
                GameObject& t = s.createTemplate(tag);
                t.setTag(tag);
                return &t;
            };
            GameObject& cam = s.create("Main Camera");
            cam.add<Camera>().orthographicSize = 5.0f;
            cam.setLocalPosition({0.0f, 0.0f, -10.0f});
            camera = &cam;
            CameraMover& m = cam.add<CameraMover>();
            m.Slingshot = tagged("Slingshot");
            m.Blocker = tagged("Blocker");
            for (auto n : CameraMover::wallOutcomes) m.Walls.push_back(tagged(n.data()));
            for (auto n : CameraMover::movingWallOutcomes) m.MovingWalls.push_back(tagged(n.data()));
            for (auto n : CameraMover::powerupOutcomes) m.Powerups.push_back(tagged(n.data()));
            for (auto n : CameraMover::coinOutcomes) m.Coins.push_back(tagged(n.data()));
            if (tune) tune(m);
            mover = &m;
        });
    }

    // The slingshots and blockers of the course, lowest first.
    std::vector<Vec3> steps() {
        std::vector<Vec3> out;
        for (const char* tag : {"Slingshot", "Blocker"})
            for (GameObject* o : w.s().findAllWithTag(tag)) out.push_back(o->position());
        std::sort(out.begin(), out.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
        return out;
    }
};

TEST_F(CourseTest, CreationMeasuresTheViewAndLaysOutFourSlingshots) {
    classWide.camera.pos = {0.0f, 120.0f, -10.0f};  // where the last run left it
    classWide.camera.shake.raise();
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        classWide.camera.cameraHeight = classWide.camera.cameraWidth = 0.0f;
        CourseWorld c(seed);
        EXPECT_FLOAT_EQ(classWide.camera.cameraHeight, 10.0f);
        EXPECT_FLOAT_EQ(classWide.camera.cameraWidth, 10.0f * 540.0f / 960.0f);
        EXPECT_EQ(classWide.camera.pos, (Vec3{0.0f, 0.0f, -10.0f}));
        // A shake asked for just before the reload is still owed to the new view.
        EXPECT_TRUE(classWide.camera.shake.raised());

        const auto s = c.steps();
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0], (Vec3{0.0f, 0.0f, 0.0f}));
        const float gapMin[] = {2.5f, 4.0f, 4.0f}, gapMax[] = {4.0f, 5.5f, 5.5f};
        for (int i = 1; i < 4; ++i) {
            EXPECT_GE(s[i].y - s[i - 1].y, gapMin[i - 1]) << "seed " << seed;
            EXPECT_LE(s[i].y - s[i - 1].y, gapMax[i - 1]) << "seed " << seed;
            EXPECT_LE(std::abs(s[i].x), classWide.camera.cameraWidth / 2.0f - 0.5f);
        }
        EXPECT_FLOAT_EQ(c.mover->positionTracker, s[3].y);
        EXPECT_TRUE(c.mover->placedOne);
    }
}

TEST_F(CourseTest, StartRollsOneWallAtTheHeightOfTheThirdSlingshot) {
    // Every wall roll selects the plain wall; the camera stands too low to make any course step.
    CourseWorld c(3, [](CameraMover& m) {
        m.wallProbs.fill(CameraMover::rollLimit);
        m.object().setLocalPosition({0.0f, -100.0f, -10.0f});
        m.offset = {0.0f, -100.0f, 0.0f};
    });
    const float third = c.mover->positionTracker;
    c.w.frames(3);
    const auto walls = c.w.s().findAllWithTag("Wall");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_GE(walls[0]->position().y, third);
    EXPECT_LE(walls[0]->position().y, third + 3.0f);
    EXPECT_LE(std::abs(walls[0]->position().x), classWide.camera.cameraWidth / 2.0f - 0.5f);
    EXPECT_EQ(c.steps().size(), 4u);
}

TEST_F(CourseTest, CourseStepsKeepFifteenUnitsAheadOneStepPerFrame) {
    CourseWorld c(7);
    // The camera climbs to its target; each frame makes at most one step, 3 to 6 units above the one before.
    classWide.camera.pos.y = 200.0f;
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
    EXPECT_GE(c.mover->positionTracker, c.camera->position().y + CameraMover::lookAhead);
    EXPECT_LE(c.mover->positionTracker, c.camera->position().y + CameraMover::lookAhead + 6.0f);
    const auto s = c.steps();
    for (std::size_t i = 4; i < s.size(); ++i) {
        EXPECT_GE(s[i].y - s[i - 1].y, 3.0f - 1e-4f) << i;
        EXPECT_LE(s[i].y - s[i - 1].y, 6.0f + 1e-4f) << i;
        EXPECT_LE(std::abs(s[i].x), classWide.camera.cameraWidth / 2.0f - 0.7f + 1e-5f);
    }
    // Items of every chain came with the steps, none above the newest step's reach.
    int items = 0;
    for (const char* tag : {"Wall", "WallBounce", "Laser", "Coin1", "Coin2", "Coin3"})
        for (GameObject* o : c.w.s().findAllWithTag(tag)) {
            ++items;
            EXPECT_LE(o->position().y, c.mover->positionTracker + 3.0f);
        }
    EXPECT_GT(items, 10);
}

TEST_F(CourseTest, CameraClosesAnEighthOfTheWayOnEachPhysicsTick) {
    CourseWorld c(1, [](CameraMover& m) { m.offset = {0.0f, 2.0f, 0.0f}; });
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
    CourseWorld c(1);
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
