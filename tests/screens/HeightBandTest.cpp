// The height band: one band per 50 units of climb, raised on the in-game screen's frame tick.
#include <gtest/gtest.h>

#include "course/CourseWorld.h"
#include "platform/Physics.h"
#include "scene/GameScene.h"
#include "screens/GameUI.h"
#include "shared/ClassWide.h"

namespace lv {
namespace {

using test::CourseTest;
using test::TestWorld;

// The in-game screen and a ball (found by its tag) that the test places by hand.
struct BandWorld {
    TestWorld w;
    GameObject* ball = nullptr;
    BandWorld() {
        w.load([&](Scene& s) {
            SceneParts parts;
            buildSlingshotTemplate(s, parts);
            buildScreens(s, parts);
            GameObject& b = s.create("Ball");
            b.setTag("Player");
            b.add<Body>().type = BodyType::Kinematic;
            b.add<CircleShape>().radius = 0.25f;
            ball = &b;
        });
    }
    int heightAt(float y, int frames = 1) {
        ball->setPosition(Vec2{0.0f, y});
        w.frames(frames);
        return classWide.gameUI.height;
    }
};

TEST_F(CourseTest, TheBandRisesOnlyAboveFiftyTimesItself) {
    classWide.gameUI.height = 4;  // left by the last run
    BandWorld b;
    EXPECT_EQ(classWide.gameUI.height, 1);
    EXPECT_EQ(b.heightAt(50.0f, 3), 1);
    EXPECT_EQ(b.heightAt(50.01f), 2);
    EXPECT_EQ(b.heightAt(100.0f, 3), 2);
    EXPECT_EQ(b.heightAt(-20.0f, 3), 2);  // the band never falls back
}

TEST_F(CourseTest, ABallThatJumpsTwoBandsTakesTwoTicksToCatchUp) {
    BandWorld b;
    EXPECT_EQ(b.heightAt(40.0f), 1);
    EXPECT_EQ(b.heightAt(120.0f), 2);
    EXPECT_EQ(b.heightAt(120.0f), 3);
    EXPECT_EQ(b.heightAt(120.0f, 5), 3);
}

}  // namespace
}  // namespace lv
