// The autoplayer's person-like limits: it sees only what is inside the view, its hand misses by its skill and no
// more, and the report's catch spread.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Autoplay.h"
#include "app/Autoplayer.h"
#include "app/LaserWatch.h"
#include "app/SeenShape.h"
#include "course/ObjectSpawner.h"
#include "platform/Physics.h"
#include "run/BallWorld.h"
#include "slingshots/SlingshotScript.h"

namespace lv {
namespace {

// The ball caught in a course slingshot low in a still view 10 units tall, and the next slingshot just above the
// view's top edge, in easy reach of a full pull straight up.
struct OutOfViewWorld : test::BallWorld {
    GameObject* low = nullptr;
    GameObject* high = nullptr;

    OutOfViewWorld() {
        w.frames(1);
        parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;  // no hazards around them
        low = &s().spawn(*parts.slingshotTemplate, Vec3{0.0f, -2.0f, 0.0f});
        high = &s().spawn(*parts.slingshotTemplate, Vec3{0.0f, 6.0f, 0.0f});
        freeBall({0.0f, -2.0f}, {0.0f, 0.0f});
        w.frames(2);
    }
    void moveView(float y) {
        parts.camera->setPosition(Vec3{0.0f, y, -10.0f});
        w.state().camera(KeysForTools::camera()).cameraPos = {0.0f, y};
    }
};

TEST(Autoplayer, NeverTouchesForASlingshotAboveTheViewAndShootsOnceItComesIntoView) {
    OutOfViewWorld f;
    ASSERT_EQ(holderOf(f.s(), &f.body()), f.low->get<SlingshotScript>());
    ASSERT_GT(f.high->position().y - 0.5f, Autoplayer::viewTop(f.s()));
    Autoplayer player(1.0f);
    // A player who saw it would shoot within a second; this one waits for what it can see.
    for (int i = 0; i < 120; ++i) {
        const FrameInput input = player.next(f.s(), 0.0);
        ASSERT_FALSE(input.pointer.held) << "frame " << i;
        ASSERT_TRUE(input.touches.empty()) << "frame " << i;
        f.s().frame(input, f.w.dt);
    }
    f.moveView(1.5f);
    bool touched = false;
    for (int i = 0; i < 60 && !touched; ++i) {
        const FrameInput input = player.next(f.s(), 0.0);
        touched = input.pointer.held;
        f.s().frame(input, f.w.dt);
    }
    EXPECT_TRUE(touched);
    for (int i = 0; i < 300 && holderOf(f.s(), &f.body()) != f.high->get<SlingshotScript>(); ++i)
        f.s().frame(player.next(f.s(), 0.0), f.w.dt);
    EXPECT_EQ(holderOf(f.s(), &f.body()), f.high->get<SlingshotScript>());
}

// An orbiting spike's arm turns by itself, not on a body the physics spins: the player still sees it turning, and
// where it foresees a spike a second later is where the spike is then, at every frame rate.
TEST(Autoplayer, SeesAnOrbitingSpikeTurnAndForeseesWhereItWillBe) {
    for (float frameTime : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        test::BallWorld f;
        f.w.dt = frameTime;
        f.parts.slingshotTemplate->get<ObjectSpawner>()->wiring.active = false;
        GameObject& sling = f.s().spawn(*f.parts.slingshotTemplate, Vec3{0.0f, 2.0f, 0.0f});
        f.parkBall({0.0f, -3.0f});
        f.w.frames(1);
        sling.get<ObjectSpawner>()->AddSpike();
        f.w.frames(static_cast<int>(1.5f / frameTime));  // past the delay, riding with its slingshot
        std::vector<SeenShape> spikes;
        for (const SeenShape& th : readScene(f.s(), f.ballObject(), -10.0f, 10.0f, LaserWatch{}))
            if (th.kind == SeenShape::Kind::Deadly) spikes.push_back(th);
        ASSERT_EQ(spikes.size(), 2u) << frameTime;
        f.w.frames(static_cast<int>(std::lround(1.0f / frameTime)));
        for (const SeenShape& th : spikes) {
            EXPECT_GE(std::abs(th.spin), 70.0f) << frameTime;
            EXPECT_LT(std::abs(th.spin), 120.0f) << frameTime;
            const GameObject* spike = f.s().resolve(th.id);
            ASSERT_NE(spike, nullptr);
            const Vec2 now = spike->get<CircleShape>()->worldCentre();
            // One physics tick of turning either way, 2.4 degrees at most at the arm's 1.25 units.
            EXPECT_LT((th.centreAt(1.0f) - now).length(), 0.06f) << frameTime;
            EXPECT_GT((th.centre - now).length(), 1.0f) << "it has turned 70 degrees at least";
        }
    }
}

TEST(Autoplayer, TheHandMissesThePlannedPullByAtMostItsSkillsShareAndRepeatsForASeed) {
    const Vec2 planned = rotate(Vec2{0.8f, 0.0f}, -100.0f);
    Autoplayer steady(1.0f);
    EXPECT_EQ(steady.handPull(planned), planned);
    for (float skill : {0.0f, 0.4f, 0.8f}) {
        Autoplayer hand(skill, 7), again(skill, 7);
        const float miss = 1.0f - skill;
        float widest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            const Vec2 p = hand.handPull(planned);
            EXPECT_EQ(p, again.handPull(planned));
            EXPECT_LE(std::abs(p.length() / planned.length() - 1.0f), Autoplayer::kLengthError * miss + 1e-5f) << skill;
            const float degrees = radToDeg(std::atan2(p.y, p.x) - std::atan2(planned.y, planned.x));
            EXPECT_LE(std::abs(degrees), Autoplayer::kAngleError * miss + 1e-3f) << skill;
            widest = std::max(widest, std::abs(degrees));
        }
        EXPECT_GT(widest, 0.5f * Autoplayer::kAngleError * miss) << skill;  // it does miss
    }
    // Never further than the band reaches.
    Autoplayer clumsy(0.0f, 3);
    for (int i = 0; i < 100; ++i) EXPECT_LE(clumsy.handPull(rotate(Vec2{1.0f, 0.0f}, -90.0f)).length(), 1.0f + 1e-6f);
}

TEST(Autoplayer, CatchSpreadIsTheMedianAndTheNearestRankPercentiles) {
    struct Case {
        std::vector<int> catches;
        double median, p10, p90;
    };
    const Case cases[] = {
        {{5}, 5, 5, 5},
        {{4, 1, 3, 2}, 2.5, 1, 4},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 1, 9},
        {{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 60, 20, 100},
    };
    for (const Case& c : cases) {
        const CatchSpread s = catchSpread(c.catches);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.p10, c.p10);
        EXPECT_DOUBLE_EQ(s.p90, c.p90);
    }
}

}  // namespace
}  // namespace lv
