// The gliding slingshot: its turns at the side bounds and off walls, held still when it may not move, and a glide
// as fast at every frame rate; the teleporting slingshot's jump across the view.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Physics.h"
#include "shared/KeysForTools.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotMover.h"
#include "slingshots/SlingshotTeleporter.h"

namespace lv {
namespace {

// A kinematic slingshot body with a mover, and a wall to touch it with.
struct MoverWorld {
    test::TestWorld w;
    SlingshotMover* mover = nullptr;
    BoxShape* wall = nullptr;

    explicit MoverWorld(Vec2 at, bool canMove = true, float viewWidth = 6.0f, float dt = 1.0f / 60.0f) {
        w.state().camera(KeysForTools::camera()).cameraWidth = viewWidth;
        w.dt = dt;
        w.load([&](Scene& s) {
            GameObject& sling = s.create("Slingshot");
            sling.setPosition(at);
            sling.add<Body>().type = BodyType::Kinematic;
            mover = &sling.add<SlingshotMover>();
            mover->wiring.canMove = canMove;
            GameObject& w = s.create("Wall");
            w.setTag(tags::Wall);
            w.setPosition(Vec2{100.0f, 100.0f});
            wall = &w.add<BoxShape>();
        });
        w.frames(1);
    }
    float x() const { return mover->object().position().x; }
};

TEST(SlingshotMover, PastABoundItIsSentInwardOnEveryFrame) {
    struct Case {
        float x;
        int inward;
    };
    for (const Case c : {Case{2.4f, -1}, Case{-2.4f, 1}}) {
        MoverWorld f({c.x, 0.0f});
        for (int i = 0; i < 5; ++i) {
            f.mover->headForTests(-c.inward);  // as if something had turned it outward again
            f.w.frames(1);
            EXPECT_EQ(f.mover->direction(), c.inward) << c.x << " frame " << i;
        }
    }
}

TEST(SlingshotMover, ASecondWallContactWithinHalfASecondDoesNotTurnItBack) {
    MoverWorld f({0.0f, 0.0f});
    const int first = f.mover->direction();
    f.mover->onTriggerEnter(*f.wall);
    EXPECT_EQ(f.mover->direction(), -first);
    f.w.seconds(0.3f);
    f.mover->onTriggerEnter(*f.wall);
    EXPECT_EQ(f.mover->direction(), -first) << "within 0.5 s of the turn";
    f.w.seconds(0.3f);
    f.mover->onTriggerEnter(*f.wall);
    EXPECT_EQ(f.mover->direction(), first) << "after 0.5 s it turns again";
}

TEST(SlingshotMover, OneThatMayNotMoveNeitherMovesNorTurns) {
    MoverWorld f({2.9f, 0.0f}, false);
    const int direction = f.mover->direction();
    f.mover->onTriggerEnter(*f.wall);
    f.w.seconds(1.0f);
    EXPECT_FALSE(f.mover->moving());
    EXPECT_FLOAT_EQ(f.x(), 2.9f);
    EXPECT_EQ(f.mover->direction(), direction) << "neither the wall nor the bound turned it";
}

// The speed factor was meant for 1/60 s frames; it is the same glide on a 30, 60 or 144 Hz screen.
TEST(SlingshotMover, GlidesAsFastAtEveryFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        MoverWorld f({0.0f, 0.0f}, true, 1000.0f, 1.0f / fps);
        f.mover->headForTests(1);
        f.w.frames(1);
        const float from = f.x();
        f.w.seconds(2.0f);
        const float perSecond = (f.x() - from) / 2.0f;
        EXPECT_NEAR(perSecond, static_cast<float>(f.mover->speedFactor()) / 60.0f, 0.03f) << fps;
        EXPECT_GE(f.mover->speedFactor(), SlingshotMover::slowest);
        EXPECT_LE(f.mover->speedFactor(), SlingshotMover::fastest);
    }
}

TEST(SlingshotTeleporter, JumpsToAPlaceInsideTheViewAtItsHeight) {
    test::TestWorld w;
    w.state().camera(KeysForTools::camera()).cameraWidth = 6.0f;
    SlingshotTeleporter* teleporter = nullptr;
    w.load([&](Scene& s) {
        GameObject& sling = s.create("Slingshot");
        sling.setPosition(Vec2{9.0f, 4.0f});
        sling.add<Body>().type = BodyType::Kinematic;
        teleporter = &sling.add<SlingshotTeleporter>();
    });
    w.frames(1);
    for (int i = 0; i < 50; ++i) {
        teleporter->Teleport();
        w.frames(1);
        const Vec3 at = teleporter->object().position();
        EXPECT_GE(at.x, -3.0f + SlingshotTeleporter::sideMargin);
        EXPECT_LE(at.x, 3.0f - SlingshotTeleporter::sideMargin);
        EXPECT_FLOAT_EQ(at.y, 4.0f);
    }
}

}  // namespace
}  // namespace lv
