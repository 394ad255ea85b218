// Walls: static walls snap to a side, bouncy walls explode after five bounces, moving walls wrap and keep
// clear of slingshots, and the wall probe follows the ball or the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include "CourseWorld.h"
#include "course/MovingWallScript.h"
#include "course/WallChecker.h"
#include "course/WallScript.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "run/BallContacts.h"
#include "run/BallScript.h"
#include "scene/Sounds.h"
#include "shared/RunState.h"
#include "shared/Tags.h"
#include "shared/Triggers.h"

namespace lv {
namespace {

using test::CourseTest;
using test::TestWorld;

// A static wall drawn from its origin to +x, as the course's templates are.
GameObject& staticWallTemplate(Scene& s, bool bouncy, GameObject* particles) {
    GameObject& t = s.createTemplate(bouncy ? "WallBounce" : "Wall");
    t.setTag(bouncy ? "WallBounce" : "Wall");
    auto& sprite = t.add<SpriteRenderer>();
    sprite.shape = SpriteShape::Box;
    sprite.size = {4.0f, 0.8f};
    sprite.offset = {2.0f, 0.0f};
    auto& box = t.add<BoxShape>();
    box.size = {4.0f, 0.8f};
    box.offset = {2.0f, 0.0f};
    auto& script = t.add<WallScript>();
    script.wiring.bouncy = bouncy;
    script.wiring.explosionParticles = particles;
    script.wiring.bounceAnimation = &t.add<Animator>();
    script.wiring.bounceAnimation->clips[std::string(triggers::Bounce)] = AnimClip{};
    return t;
}

TEST_F(CourseTest, AStaticWallEndsAtASideWhereverItWasSpawned) {
    bool seenLeft = false, seenRight = false;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        TestWorld w(seed);
        GameObject* wall = nullptr;
        const float spawnX = seed % 2 ? 1.7f : -2.3f;
        w.load([&](Scene& s) { wall = &s.spawn(staticWallTemplate(s, false, nullptr), {spawnX, 12.5f, 0.0f}); });
        w.frames(1);
        const auto& script = *wall->get<WallScript>();
        const float edge = kViewWidth / 2.0f + 0.1f;
        ASSERT_TRUE(script.facing() == 1 || script.facing() == -1);
        // +1 stands at the left pointing right; -1 at the right, mirrored, pointing left.
        EXPECT_FLOAT_EQ(wall->position().x, script.facing() == 1 ? -edge : edge) << "seed " << seed;
        EXPECT_EQ(wall->mirrored(), script.facing() == -1);
        EXPECT_FLOAT_EQ(wall->position().y, 12.5f);
        const Vec2 scale = wall->localScale();
        EXPECT_GE(scale.x, 0.15f);
        EXPECT_LE(scale.x, 1.0f);
        EXPECT_GE(scale.y, 0.15f);
        EXPECT_LE(scale.y, 1.5f);
        // It reaches into the view from its side.
        const Rect drawn = wall->get<SpriteRenderer>()->bounds();
        if (script.facing() == 1)
            EXPECT_NEAR(drawn.min.x, -edge, 1e-4f);
        else
            EXPECT_NEAR(drawn.max.x, edge, 1e-4f);
        (script.facing() == 1 ? seenLeft : seenRight) = true;
    }
    EXPECT_TRUE(seenLeft);
    EXPECT_TRUE(seenRight);
}

TEST_F(CourseTest, ABouncyWallExplodesOnTheTickAfterItsFifthBounce) {
    TestWorld w;
    GameObject* wall = nullptr;
    w.load([&](Scene& s) {
        GameObject& burst = s.createTemplate("Burst");
        burst.setTag("Burst");
        auto& p = burst.add<ParticleEffect>();
        p.destroyWhenDone = false;
        wall = &s.spawn(staticWallTemplate(s, true, &burst), {0.0f, 3.0f, 0.0f});
        // The ball's bang is the ball's own sound, asked through its contacts; this ball does nothing else.
        GameObject& ball = s.create("Ball");
        ball.add<Body>().type = BodyType::Kinematic;
        auto& script = ball.add<BallScript>();
        script.wiring.explosionSound = &ball.add<AudioSource>(std::string(sounds::explosion));
        script.setEnabled(false);
        ball.add<BallContacts>();
    });
    w.frames(1);
    auto& script = *wall->get<WallScript>();
    const std::uint64_t id = wall->id();
    const Vec2 centre = wall->get<SpriteRenderer>()->bounds().centre();
    // The ball's hits, as the engine hands them to the wall.
    Collision hit;
    hit.other = &w.s().create("Ball's hit");
    hit.other->setTag(tags::Player);
    auto bounce = [&](int times) {
        for (int i = 0; i < times; ++i) script.onCollisionEnter(hit);
    };
    bounce(4);
    ASSERT_EQ(script.bounces(), 4);
    w.frames(3);
    ASSERT_NE(w.s().resolve(id), nullptr);
    EXPECT_FALSE(w.state().requests().shake.raised());
    EXPECT_TRUE(w.s().findAllWithTag("Burst").empty());

    bounce(1);
    w.frames(1);
    EXPECT_EQ(w.s().resolve(id), nullptr);
    EXPECT_TRUE(w.state().requests().shake.raised());
    const auto bursts = w.s().findAllWithTag("Burst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(bursts[0]->position().x, centre.x, 1e-4f);
    EXPECT_NEAR(bursts[0]->position().y, centre.y, 1e-4f);
    const auto& played = w.mixer->playLog();
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](auto& p) { return p.clip == sounds::explosion; }), 1);
}

TEST_F(CourseTest, OnlyTheBallBouncingOffABouncyWallPlaysItsBounce) {
    struct Case {
        bool bouncy;
        const char* fallingTag;
        bool expectBounce;
    };
    for (const Case c : {Case{true, "Player", true}, Case{false, "Player", false}, Case{true, "Coin1", false}}) {
        TestWorld w;
        GameObject* wall = nullptr;
        GameObject* ball = nullptr;
        w.load([&](Scene& s) {
            wall = &s.spawn(staticWallTemplate(s, c.bouncy, nullptr), {0.0f, 0.0f, 0.0f});
            ball = &s.create("Falling");
            ball->setTag(c.fallingTag);
            ball->setPosition(Vec2{0.0f, 2.0f});
            ball->add<Body>();
            ball->add<CircleShape>().radius = 0.25f;
        });
        // Keep the wall under the ball wherever its start put it.
        w.frames(1);
        wall->setPosition(Vec2{-1.0f, 0.0f});
        wall->setLocalMirrored(false);
        wall->setLocalScale({1.0f, 1.0f});
        ball->setPosition(Vec2{0.0f, 2.0f});
        w.frames(60);
        const auto& got = wall->get<Animator>()->triggersReceived();
        EXPECT_EQ(std::count(got.begin(), got.end(), "Bounce") > 0, c.expectBounce) << c.bouncy << " " << c.fallingTag;
        EXPECT_LT(ball->position().y, 2.0f);
        EXPECT_GT(ball->position().y, 0.0f);  // it landed on the wall
    }
}

// A moving wall on a kinematic body whose sprite is 2 units wide.
GameObject& movingWallTemplate(Scene& s) {
    GameObject& t = s.createTemplate("RectangleWall");
    t.setTag("RectangleWall");
    t.add<Body>().type = BodyType::Kinematic;
    t.add<BoxShape>().size = {2.0f, 0.4f};
    auto& sprite = t.add<SpriteRenderer>();
    sprite.size = {2.0f, 0.4f};
    t.add<MovingWallScript>();
    return t;
}

TEST_F(CourseTest, AMovingWallWrapsOnlyOnceWhollyPastAnEdge) {
    TestWorld w(5);
    GameObject* wall = nullptr;
    w.load([&](Scene& s) { wall = &s.spawn(movingWallTemplate(s), {0.0f, 0.0f, 0.0f}); });
    w.frames(1);
    auto& m = *wall->get<MovingWallScript>();
    EXPECT_FLOAT_EQ(m.halfWidth(), wall->localScale().x * 2.0f * 0.5f);
    EXPECT_GE(m.speed(), 30);
    EXPECT_LE(m.speed(), 100);
    EXPECT_TRUE(m.direction() == 1 || m.direction() == -1);
    ASSERT_NE(wall->body(), nullptr);
    EXPECT_FLOAT_EQ(wall->body()->velocity().x, static_cast<float>(m.direction() * m.speed()) * 0.02f);
    // Standing still, so each test sees exactly the position it was given.
    m.slideForTests(m.direction(), 0);
    w.frames(2);
    const float half = kViewWidth / 2.0f;
    const float right = m.halfWidth() + half + 0.11f;
    const float left = -half - m.halfWidth() - 0.11f;
    struct Case {
        float x;
        float expect;
    };
    const Case cases[] = {
        {right, right}, {std::nextafter(right, 100.0f), -half - m.halfWidth() - 0.09f},
        {left, left},   {std::nextafter(left, -100.0f), half + m.halfWidth() + 0.09f},
        {0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        wall->setPosition(Vec3{c.x, 4.0f, 0.0f});
        w.frames(1);
        EXPECT_FLOAT_EQ(wall->position().x, c.expect) << "from " << c.x;
        EXPECT_FLOAT_EQ(wall->position().y, 4.0f);
    }
}

TEST_F(CourseTest, AMovingWallKeepsOneAndAHalfClearOfSlingshots) {
    struct Case {
        std::vector<float> slingshots;  // in scene order
        float spawnY;
        float expectY;
    };
    const Case cases[] = {
        {{10.0f}, 10.0f, 11.5f},   // level with a slingshot: up by 1.5
        {{10.0f}, 11.5f, 11.5f},   // exactly 1.5 above stays
        {{10.0f}, 8.5f, 8.5f},     // exactly 1.5 below stays
        {{10.0f}, 10.75f, 11.5f},  // a little above: up to 1.5 above
        {{10.0f}, 9.25f, 8.5f},    // a little below: down to 1.5 below
        {{10.0f}, 30.0f, 30.0f},
        // One pass in order: pushed above the first, it is then pushed down below the second.
        {{10.0f, 12.0f}, 10.0f, 10.5f},
    };
    for (const Case& c : cases) {
        TestWorld w;
        GameObject* wall = nullptr;
        w.load([&](Scene& s) {
            for (float y : c.slingshots) {
                GameObject& sl = s.create("Slingshot");
                sl.setTag("Slingshot");
                sl.setPosition(Vec2{1.0f, y});
            }
            wall = &s.spawn(movingWallTemplate(s), {0.5f, c.spawnY, 0.0f});
        });
        w.frames(1);
        EXPECT_NEAR(wall->position().y, c.expectY, 1e-5f) << "spawned at " << c.spawnY;
    }
}

TEST_F(CourseTest, TheWallProbeFollowsTheBallAndThePointerWhileInAWall) {
    TestWorld w;
    w.dt = 0.02f;
    GameObject *ball = nullptr, *probe = nullptr;
    w.load([&](Scene& s) {
        GameObject& cam = s.create("Main Camera");
        cam.add<Camera>().orthographicSize = 5.0f;
        cam.setLocalPosition({0.0f, 0.0f, -10.0f});
        GameObject& wall = s.create("Wall");
        wall.setTag("Wall");
        wall.setPosition(Vec2{-2.0f, 3.0f});
        wall.add<BoxShape>().size = {2.0f, 1.0f};
        GameObject& area = s.create("Checker");
        area.setTag("Checker");
        area.setPosition(Vec2{2.0f, 3.0f});
        area.add<BoxShape>().isTrigger = true;
        ball = &s.create("Ball");
        ball->setTag("Player");
        ball->setPosition(Vec2{0.0f, -2.0f});
        probe = &s.create("WallChecker");
        probe->setTag("WallChecker");
        auto& shape = probe->add<CircleShape>();
        shape.isTrigger = true;
        shape.radius = 0.1f;
        probe->add<WallChecker>();
    });
    // The pointer rests at the screen's centre: the world point (0, 0).
    w.finger.move({270.0f, 480.0f});
    w.frames(2);
    EXPECT_EQ(probe->position().xy(), (Vec2{0.0f, -2.0f}));
    // Through another trigger area: nothing.
    ball->setPosition(Vec2{2.0f, 3.0f});
    w.frames(3);
    EXPECT_FALSE(w.state().wallChecker().inWall);
    EXPECT_TRUE(w.s().log().lines().empty());
    // Into the wall: "IN", and the probe goes to the pointer, out of the wall again: "Out". The lines are the log's
    // alone: even --verbose (the log echoed on stderr) does not print them.
    w.s().log().echo = true;
    testing::internal::CaptureStderr();
    ball->setPosition(Vec2{-2.0f, 3.0f});
    w.frames(2);
    EXPECT_TRUE(w.state().wallChecker().inWall);
    EXPECT_EQ(w.s().log().lines(), (std::vector<std::string>{"IN"}));
    EXPECT_NEAR(probe->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(probe->position().y, 0.0f, 1e-5f);
    // Out of the wall, back on the ball.
    w.frames(1);
    EXPECT_FALSE(w.state().wallChecker().inWall);
    EXPECT_EQ(w.s().log().lines(), (std::vector<std::string>{"IN", "Out"}));
    w.s().log().debug("a line for the terminal");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a line for the terminal\n");
    w.s().log().echo = false;
    EXPECT_EQ(probe->position().xy(), (Vec2{-2.0f, 3.0f}));
}

}  // namespace
}  // namespace lv
