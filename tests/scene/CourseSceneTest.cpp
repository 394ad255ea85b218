// The course in the whole game scene: the camera climbs over everything the generator makes, in its colours,
// and what falls below the view goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "course/CleanUp.h"
#include "course/CourseWorld.h"
#include "course/MovingWallScript.h"
#include "course/WallChecker.h"
#include "course/WallScript.h"
#include "platform/Drawables.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

using test::CourseTest;

// Drives a real session frame by frame with a fixed seed, and after each frame checks every active
// object against the camera as it stands then. Tags gather across the whole run, so a kind needs
// to turn up just once to count.
TEST_F(CourseTest, TheCameraClimbsOverAWholeCourseThatCleansUpBehindIt) {
    SessionConfig config;
    config.inMemoryStore = true;
    config.seed = 7;
    GameSession session(config);
    Scene& scene = session.scene();
    // Half the view's width, read once before the first frame. The wall checks below measure from
    // it, so a width still at zero has to stop the test here.
    const float half = session.state().camera().cameraWidth / 2.0f;
    ASSERT_GT(half, 2.0f);

    std::set<std::string> seen;
    std::size_t most = 0;
    // 9000 frames of 1/60 s are 150 s of play, with the aim going from 0 to 899.9.
    for (int f = 0; f < 9000; ++f) {
        // A steady climb of 6 units a second, up through every level of the tables.
        session.state().aimCamera(0.1f * static_cast<float>(f));
        // The level follows the camera's height, one per 100 units: at y = 250 it is 1 + 2 = 3.
        // The max keeps it from dropping if the game has already raised it further.
        session.state().gameUI(KeysForTools::gameUI()).height =
            std::max(session.state().gameUI().height, 1 + static_cast<int>(session.state().camera().pos.y / 100.0f));
        session.frame(FrameInput{}, 1.0f / 60.0f);

        const auto live = scene.activeObjects();
        most = std::max(most, live.size());
        // The view's bottom edge, lowered by the margin. It is worked out after the frame, from
        // where the camera really is and not from where it was aimed.
        const float limit = session.state().camera().cameraPos.y - session.state().camera().cameraHeight / 2.0f - CleanUp::margin;
        for (GameObject* o : live) {
            seen.insert(o->tag());
            if (o->get<CleanUp>()) {
                ASSERT_GE(o->position().y, limit) << o->name() << " frame " << f;
            }
            // A wall that has not started yet is passed over; its place and tint are checked from
            // its start on.
            if (const auto* wall = o->get<WallScript>(); wall && wall->hasStarted()) {
                EXPECT_FLOAT_EQ(std::abs(o->position().x), half + 0.1f) << o->name();
                ASSERT_NE(o->get<SpriteRenderer>()->colour, Colour::white()) << "an untinted " << o->name();
            }
            // A moving wall has no fixed x, so this is an upper bound: with half = 3 and a half
            // width of 1, its centre may reach 4.21.
            if (const auto* moving = o->get<MovingWallScript>(); moving && moving->hasStarted()) {
                EXPECT_LE(std::abs(o->position().x), half + moving->halfWidth() + 0.11f + 0.1f) << o->name();
                ASSERT_NE(o->get<SpriteRenderer>()->colour, Colour::white()) << "an untinted " << o->name();
            }
        }
    }
    // The last aim is 899.9, so the camera may trail it by almost 50 units.
    EXPECT_GT(session.state().camera().cameraPos.y, 850.0f);
    for (const char* tag : {"Slingshot", "Blocker",   "Wall",       "WallBounce",    "Laser",
                            "Checker",   "Checker2",  "Checker3",   "RectangleWall", "RectangleWallBounce",
                            "Magnet",    "Shield",    "Gravity",    "Safe",          "Double",
                            "Aim",       "Spike",     "Coin1",      "Coin2",         "Coin3",
                            "WallLeft",  "WallRight", "WallChecker"})
        EXPECT_EQ(seen.count(tag), 1u) << tag << " never appeared";
    // What lives at once stays bounded however high the course goes.
    EXPECT_LT(most, 250u);
}

}  // namespace
}  // namespace lv
