// What ties objects to the view: the clean-up below it, the side boundaries and the start picture.
#include <gtest/gtest.h>

#include "CourseWorld.h"
#include "course/CleanUp.h"
#include "course/FollowCamera.h"
#include "course/ImageDelete.h"
#include "course/WallScript.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using test::CourseTest;
using test::TestWorld;

TEST_F(CourseTest, CleanUpRemovesOnlyWhatIsMoreThanFiveBelowTheView) {
    TestWorld w;
    w.state().camera(KeysForTools::camera()).cameraPos = {0.0f, 20.0f};  // the bottom edge is at 15, the limit at 10
    std::uint64_t atLimit = 0, below = 0, above = 0;
    w.load([&](Scene& s) {
        auto make = [&](float y) {
            GameObject& o = s.create("Item");
            o.setPosition(Vec2{0.0f, y});
            o.add<CleanUp>();
            return o.id();
        };
        atLimit = make(10.0f);
        below = make(9.999f);
        above = make(14.0f);
    });
    w.frames(1);
    EXPECT_NE(w.s().resolve(atLimit), nullptr);
    EXPECT_EQ(w.s().resolve(below), nullptr);
    EXPECT_NE(w.s().resolve(above), nullptr);
    // As the view climbs, the rest go too.
    w.state().camera(KeysForTools::camera()).cameraPos.y = 29.5f;
    w.frames(1);
    EXPECT_EQ(w.s().resolve(atLimit), nullptr);
    EXPECT_EQ(w.s().resolve(above), nullptr);
}

TEST_F(CourseTest, SideBoundariesStandJustOutsideTheEdgesAndClimbWithTheView) {
    TestWorld w;
    w.state().camera(KeysForTools::camera()).cameraPos = {0.0f, 7.0f};
    GameObject *left = nullptr, *right = nullptr;
    w.load([&](Scene& s) {
        left = &s.create("WallLeft");
        left->add<FollowCamera>().wiring.left = true;
        right = &s.create("WallRight");
        right->add<FollowCamera>().wiring.left = false;
    });
    w.frames(1);
    const float edge = kViewWidth / 2.0f;
    EXPECT_FLOAT_EQ(left->position().x, -edge - 0.1f);
    EXPECT_FLOAT_EQ(right->position().x, edge + 0.1f);
    EXPECT_FLOAT_EQ(left->position().y, 7.0f);
    // The same x as the origins of the static walls.
    EXPECT_FLOAT_EQ(right->position().x, w.state().camera().cameraWidth / 2.0f + WallScript::outside);
    // The x is set once; y follows the view on every tick.
    w.state().camera(KeysForTools::camera()).cameraWidth = 8.0f;
    w.state().camera(KeysForTools::camera()).cameraPos.y = 31.0f;
    w.frames(1);
    EXPECT_FLOAT_EQ(left->position().x, -edge - 0.1f);
    EXPECT_FLOAT_EQ(left->position().y, 31.0f);
    EXPECT_FLOAT_EQ(right->position().y, 31.0f);
}

TEST_F(CourseTest, TheStartPictureIsGoneThreeSecondsAfterItStarts) {
    TestWorld w;
    w.dt = 0.02f;
    std::uint64_t picture = 0;
    w.load([&](Scene& s) {
        GameObject& o = s.create("PullHint");
        o.add<ImageDelete>();
        picture = o.id();
    });
    w.frames(1);  // its start step
    w.frames(148);
    ASSERT_NE(w.s().resolve(picture), nullptr);
    // Switched off meanwhile, it still goes on time.
    w.s().resolve(picture)->setActive(false);
    w.frames(3);
    EXPECT_EQ(w.s().resolve(picture), nullptr);
}

}  // namespace
}  // namespace lv
