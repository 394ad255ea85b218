// The height band: one band per 50 units of climb, raised on the in-game screen's frame tick.
#include <gtest/gtest.h>

#include "course/CourseWorld.h"
#include "platform/Physics.h"
#include "scene/GameScene.h"
#include "screens/GameUI.h"
#include "shared/KeysForTools.h"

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
        return w.state().gameUI().height;
    }
};

TEST_F(CourseTest, TheBandRisesOnlyAboveFiftyTimesItself) {
    BandWorld b;
    EXPECT_EQ(b.w.state().gameUI().height, 1);
    // A band left high by the last run starts over with the next scene.
    b.w.state().gameUI(KeysForTools::gameUI()).height = 4;
    b.w.s().requestReload();
    b.w.frames(1);
    EXPECT_EQ(b.w.state().gameUI().height, 1);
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
