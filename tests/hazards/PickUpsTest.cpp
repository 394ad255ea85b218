// Pick-ups stepping out of wall and laser areas toward the open side, and the magnet's pull on gems: its reach,
// its speed at several frame rates, a gem landing on the ball without passing it, and no pull without the magnet.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "course/WallScript.h"
#include "hazards/GemScript.h"
#include "hazards/ItemScript.h"
#include "hazards/LaserScript.h"
#include "platform/Physics.h"
#include "shared/KeysForTools.h"
#include "shared/Tags.h"

namespace lv {
namespace {

struct PickUpWorld {
    test::TestWorld w;
    GameObject* ball = nullptr;

    explicit PickUpWorld(float dt, Vec2 ballAt = {0.0f, 0.0f}) {
        w.dt = dt;
        w.state().camera(KeysForTools::camera()).cameraWidth = 6.0f;  // the view from x -3 to 3
        w.load([this, ballAt](Scene& s) {
            ball = &s.create("Ball");
            ball->setTag(tags::Player);
            ball->setPosition(ballAt);
            ball->add<Body>().type = BodyType::Kinematic;
        });
    }

    Scene& s() { return w.s(); }
    GameObject& gem(Vec3 at) {
        GameObject& g = s().create("Gem");
        g.setTag(tags::Coin1);
        g.setPosition(at);
        g.add<GemScript>();
        return g;
    }
    GameObject& pickUp(Vec2 at) {
        GameObject& p = s().create("Pick-up");
        p.setActive(false);
        p.setTag("Magnet");
        p.setPosition(at);
        auto& shape = p.add<CircleShape>();
        shape.isTrigger = true;
        shape.radius = 0.4f;
        p.add<ItemScript>();
        p.setActive(true);
        return p;
    }
    // A clearance area centred on x = 0 (two units wide unless said), standing as a wall or laser at one side
    // would leave it; `sided` false: one that has not taken its side yet.
    GameObject& area(std::string_view tag, bool rightSide, bool underLaser, bool sided = true, float width = 2.0f) {
        GameObject& owner = s().create("Wall or laser");
        const int direction = !sided ? 0 : rightSide ? -1 : 1;
        if (underLaser) {
            auto& laser = owner.add<LaserScript>();
            laser.face(direction);
            laser.setEnabled(false);  // standing where the test puts it
        } else {
            auto& wall = owner.add<WallScript>();
            wall.face(direction);
            wall.setEnabled(false);
        }
        // A wall drawn mirrored says nothing of its side until it has taken one.
        owner.setLocalMirrored(sided && rightSide);
        GameObject& a = s().create(std::string(tag), &owner);
        a.setActive(false);
        a.setTag(std::string(tag));
        auto& box = a.add<BoxShape>();
        box.isTrigger = true;
        box.size = {width, 2.0f};
        a.setActive(true);
        return a;
    }
};

TEST(PickUps, APickUpStepsOutOfAWallOrLaserAreaTowardTheOpenSide) {
    struct Case {
        std::string_view tag;
        bool rightSide;
        bool underLaser;
        float stepMin, stepMax;
    };
    const Case cases[] = {
        {tags::Checker, false, false, 0.5f, 1.5f},  {tags::Checker, true, false, 0.5f, 1.5f},
        {tags::Checker2, false, false, 0.5f, 0.5f}, {tags::Checker2, true, false, 0.5f, 0.5f},
        {tags::Checker3, false, true, 0.5f, 0.5f},  {tags::Checker3, true, true, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        PickUpWorld b(kPhysicsStep, {0.0f, 50.0f});
        b.area(c.tag, c.rightSide, c.underLaser);
        GameObject& p = b.pickUp({0.0f, 0.0f});
        const float away = c.rightSide ? -1.0f : 1.0f;
        b.w.frames(1);
        const float first = p.position().x * away;
        EXPECT_GE(first, c.stepMin - 1e-4f) << c.tag << c.rightSide;
        EXPECT_LE(first, c.stepMax + 1e-4f) << c.tag << c.rightSide;
        EXPECT_EQ(p.position().y, 0.0f);
        // It keeps stepping while it overlaps, then stays put clear of the area.
        b.w.frames(10);
        const float clear = p.position().x * away;
        EXPECT_GT(clear, 1.4f - 1e-4f) << c.tag << c.rightSide;
        b.w.frames(5);
        EXPECT_EQ(p.position().x * away, clear) << c.tag << c.rightSide;
    }
}

// A laser's area runs along its whole beam, across the view: a pick-up on its line is pushed to the far edge and
// no further, where it can still be taken.
TEST(PickUps, APickUpIsNeverPushedOutOfTheView) {
    for (const bool rightSide : {false, true}) {
        PickUpWorld b(kPhysicsStep, {0.0f, 50.0f});
        b.area(tags::Checker3, rightSide, true, true, 20.0f);
        GameObject& p = b.pickUp({0.0f, 0.0f});
        b.w.frames(30);
        EXPECT_NEAR(p.position().x, rightSide ? -2.6f : 2.6f, 1e-4f) << "the view's edge less its own radius";
    }
}

// A wall or laser spawned this frame has not taken its side: it pushes nothing until it has (a wall at the right
// side said +1 through its not yet mirrored drawing, and pushed pick-ups out of the view).
TEST(PickUps, AnAreaWhoseOwnerHasNotTakenItsSideLeavesThePickUp) {
    for (const bool underLaser : {false, true}) {
        PickUpWorld b(kPhysicsStep, {0.0f, 50.0f});
        b.area(underLaser ? tags::Checker3 : tags::Checker2, false, underLaser, false);
        GameObject& p = b.pickUp({0.0f, 0.0f});
        b.w.frames(5);
        EXPECT_EQ(p.position().x, 0.0f) << underLaser;
    }
}

TEST(PickUps, OtherAreasLeaveAPickUpWhereItIs) {
    PickUpWorld b(kPhysicsStep, {0.0f, 50.0f});
    b.area(tags::WallChecker, false, false);
    GameObject& p = b.pickUp({0.0f, 0.0f});
    b.w.frames(5);
    EXPECT_EQ(p.position().x, 0.0f);
}

TEST(PickUps, TheMagnetPullsGemsWithinSixUnitsAtSevenUnitsASecond) {
    for (float dt : {1.0f / 25.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        PickUpWorld b(dt, {1.0f, 2.0f});
        b.w.state().powerUps(KeysForTools::powerUps()).magnet = true;
        GameObject& atReach = b.gem({7.0f, 2.0f, 0.0f});   // exactly 6 away
        GameObject& inReach = b.gem({6.99f, 2.0f, 0.0f});  // 5.99 away
        GameObject& deep = b.gem({1.0f, 2.0f, 5.999f});    // the depth counts in the distance
        b.w.frames(1);
        EXPECT_EQ(atReach.position().x, 7.0f) << dt;
        EXPECT_NEAR(inReach.position().x, 6.99f - 7.0f * dt, 1e-4f) << dt;
        EXPECT_EQ(inReach.position().y, 2.0f);
        EXPECT_LT(deep.position().z, 5.999f) << dt;
        // Seven units a second at any frame rate.
        const int halfSecond = static_cast<int>(0.5f / dt + 0.5f);
        b.w.frames(halfSecond - 1);
        EXPECT_NEAR(inReach.position().x, 6.99f - 7.0f * static_cast<float>(halfSecond) * dt, 1e-3f) << dt;
    }
}

TEST(PickUps, AGemWithinOneFramesPullLandsOnTheBallAndStaysThere) {
    PickUpWorld b(1.0f / 30.0f, {1.0f, 2.0f});
    b.w.state().powerUps(KeysForTools::powerUps()).magnet = true;
    GameObject& g = b.gem({1.2f, 2.1f, 0.0f});  // 0.22 away, one frame pulls 0.233
    b.w.frames(1);
    EXPECT_EQ(g.position(), Vec3(1.0f, 2.0f, 0.0f));
    b.w.frames(3);
    EXPECT_EQ(g.position(), Vec3(1.0f, 2.0f, 0.0f));
}

TEST(PickUps, WithoutTheMagnetGemsNeverMoveAndAttractedOnesStayWhereTheMagnetLeftThem) {
    PickUpWorld b(1.0f / 60.0f);
    GameObject& g = b.gem({3.0f, 0.0f, 0.0f});
    b.w.seconds(2.0f);
    EXPECT_EQ(g.position(), Vec3(3.0f, 0.0f, 0.0f));
    b.w.state().powerUps(KeysForTools::powerUps()).magnet = true;
    b.w.seconds(0.2f);
    b.w.state().powerUps(KeysForTools::powerUps()).magnet = false;
    const Vec3 left = g.position();
    EXPECT_LT(left.x, 3.0f);
    b.w.seconds(2.0f);
    EXPECT_EQ(g.position(), left);
}

}  // namespace
}  // namespace lv
