// Lasers: a laser stands at one side of the view, rests with a dotted guide, warns, then fires for a moment with
// its zap; only a firing beam burns, and the zap is heard only from in or just above the view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HazardsWorld.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/LaserScript.h"
#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "run/BallScript.h"
#include "scene/Sounds.h"
#include "shared/RunState.h"

namespace lv {
namespace {

using test::CourseSession;
using test::HazardsTest;
using Phase = LaserBeamCycle::Phase;

LaserScript& scriptOf(GameObject& laser) {
    GameObject* gun = laser.findChild("LaserGun");
    EXPECT_NE(gun, nullptr);
    return *gun->get<LaserScript>();
}

TEST_F(HazardsTest, ALaserStandsAtASideAndFacesIntoTheView) {
    CourseSession c;
    std::vector<GameObject*> lasers;
    for (int i = 0; i < 12; ++i)
        lasers.push_back(&c.s().spawn(c.laserTemplate(), {i % 2 ? 1.3f : -0.8f, 20.0f + 2.0f * i, 0.25f}));
    c.frames(1);

    const float half = c.session.state().camera().cameraWidth / 2.0f;
    ASSERT_GT(half, 2.0f);
    int left = 0, right = 0;
    for (int i = 0; i < 12; ++i) {
        GameObject& laser = *lasers[i];
        SCOPED_TRACE(i);
        const LaserScript& script = scriptOf(laser);
        ASSERT_TRUE(script.facing() == 1 || script.facing() == -1);
        (script.facing() == 1 ? left : right)++;
        // +1 stands just outside the left edge; -1 just outside the right one, mirrored. Height and depth stay.
        EXPECT_FLOAT_EQ(laser.position().x, script.facing() == 1 ? -half - 0.1f : half + 0.1f);
        EXPECT_EQ(laser.mirrored(), script.facing() == -1);
        EXPECT_FLOAT_EQ(laser.position().y, 20.0f + 2.0f * i);
        EXPECT_FLOAT_EQ(laser.position().z, 0.25f);
        // The beam leaves the muzzle, just inside its own edge, and reaches past the far one.
        const Rect beam = laser.findChild("Beam")->get<BoxShape>()->worldBounds();
        const float nearEnd = script.facing() == 1 ? beam.min.x + half : half - beam.max.x;
        const float farEnd = script.facing() == 1 ? beam.max.x - half : -half - beam.min.x;
        EXPECT_GT(nearEnd, 0.0f);
        EXPECT_LT(nearEnd, 0.5f);
        EXPECT_GT(farEnd, 0.0f);
        // What keeps clear of the laser finds which way to go from its checker area.
        const GameObject* checker = laser.findChild("Checker3");
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->getInParent<LaserScript>(), &script);
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(HazardsTest, TheZapIsHeardOnlyFromInOrJustAboveTheView) {
    CourseSession c;
    GameObject& laser = c.s().spawn(c.laserTemplate(), {0.0f, 30.0f, 0.0f});
    c.frames(1);
    LaserScript& script = scriptOf(laser);
    ASSERT_NE(script.get<AudioSource>(), nullptr);  // the zap, the gun's own sound

    const float bottom = c.session.state().camera().cameraPos.y - c.session.state().camera().cameraHeight / 2.0f;
    const float top = c.session.state().camera().cameraPos.y + c.session.state().camera().cameraHeight / 2.0f;
    struct Case {
        float y;
        bool heard;
        const char* what;
    };
    const Case cases[] = {
        {bottom - 2.0f, false, "below the view"},
        {bottom, false, "exactly at the bottom edge"},
        {bottom + 0.01f, true, "just inside the bottom edge"},
        {c.session.state().camera().cameraPos.y, true, "in the middle of the view"},
        {top + 8.0f - 0.01f, true, "just under 8 above the top"},
        {top + 8.0f, false, "exactly 8 above the top"},
        {top + 20.0f, false, "far above"},
    };
    for (const Case& k : cases) {
        laser.setPosition(Vec3{laser.position().x, k.y, 0.0f});
        const auto before = c.s().audio().playLog().size();
        script.playSound();
        const auto& log = c.s().audio().playLog();
        const bool played = log.size() == before + 1 && log.back().clip == sounds::laser;
        EXPECT_EQ(played, k.heard) << k.what;
        EXPECT_EQ(log.size(), before + (k.heard ? 1u : 0u)) << k.what;
    }
}

// Counts what a still object in the beam's path meets of it, and whether the beam was firing then.
class BeamWitness : public ComponentOf<BeamWitness> {
public:
    const GameObject* beam = nullptr;
    const LaserBeamCycle* cycle = nullptr;
    int enters = 0, exits = 0, entersWhileNotFiring = 0;

    void onTriggerEnter(Shape& other) override {
        if (&other.object() != beam) return;
        ++enters;
        if (!cycle->firing()) ++entersWhileNotFiring;
    }
    void onTriggerExit(Shape& other) override {
        if (&other.object() == beam) ++exits;
    }
};

TEST_F(HazardsTest, TheBeamBurnsOnlyWhileItFiresAfterAWarning) {
    CourseSession c;
    const float y = 2.0f;
    GameObject& laser = c.s().spawn(c.laserTemplate(), {0.0f, y, 0.0f});
    GameObject& spot = c.s().create("Witness");
    spot.setPosition(Vec2{0.3f, y});
    auto& witness = spot.add<BeamWitness>();
    auto& touch = spot.add<CircleShape>();
    touch.isTrigger = true;
    touch.radius = 0.2f;
    c.frames(1);

    auto& cycle = *laser.get<LaserBeamCycle>();
    GameObject& beam = *laser.findChild("Beam");
    const auto& burn = *beam.get<BoxShape>();
    const auto& line = *beam.get<LineStrip>();
    const AudioSource& zap = *scriptOf(laser).get<AudioSource>();
    witness.beam = &beam;
    witness.cycle = &cycle;
    EXPECT_GE(cycle.restSeconds(), LaserBeamCycle::minRestSeconds);
    EXPECT_LE(cycle.restSeconds(), LaserBeamCycle::maxRestSeconds);

    // Runs of frames in one phase, in order.
    struct Run {
        Phase phase;
        int frames;
    };
    std::vector<Run> runs;
    for (int f = 0; f < 60 * 9; ++f) {
        c.frames(1);
        SCOPED_TRACE(f);
        if (runs.empty() || runs.back().phase != cycle.phase()) {
            runs.push_back({cycle.phase(), 0});
            if (cycle.phase() == Phase::Firing) {
                EXPECT_TRUE(zap.isPlaying()) << "each firing zaps";
            }
        }
        ++runs.back().frames;
        ASSERT_EQ(burn.enabled(), cycle.firing());
        // What burns is drawn: a glowing line along the whole burning box; the dotted guide is for the rest.
        if (cycle.firing()) {
            ASSERT_TRUE(line.enabled());
            ASSERT_EQ(line.points.size(), 2u);
            const Rect box = burn.worldBounds();
            EXPECT_NEAR(std::min(line.points[0].x, line.points[1].x), box.min.x, 1e-3f);
            EXPECT_NEAR(std::max(line.points[0].x, line.points[1].x), box.max.x, 1e-3f);
            EXPECT_NEAR(line.points[0].y, y, 1e-3f);
            EXPECT_GT(line.startColour.a, 0.9f);
        }
        // The guide hides while the beam fires (and while it fades), and shows the way while it warns and rests.
        const auto guides = beam.getAll<SpriteRenderer>();
        ASSERT_FALSE(guides.empty());
        const bool guideWanted = cycle.phase() == Phase::Warning || (cycle.phase() == Phase::Resting && runs.back().frames > 10);
        for (const SpriteRenderer* g : guides) {
            if (cycle.firing()) {
                EXPECT_FALSE(g->visible);
            }
            if (guideWanted) {
                EXPECT_TRUE(g->visible);
            }
        }
    }

    // The first rest is partial (each laser starts somewhere into it); every firing after it comes after a
    // whole warning, lasts its time and is followed by a whole rest.
    ASSERT_GE(runs.size(), 8u);
    EXPECT_EQ(runs[0].phase, Phase::Resting);
    int firings = 0;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const float seconds = runs[i].frames * CourseSession::dt;
        const Phase expected = std::array{Phase::Warning, Phase::Firing, Phase::Resting}[(i - 1) % 3];
        ASSERT_EQ(runs[i].phase, expected) << "run " << i;
        const float want = expected == Phase::Warning  ? LaserBeamCycle::warningSeconds
                           : expected == Phase::Firing ? LaserBeamCycle::firingSeconds
                                                       : cycle.restSeconds();
        EXPECT_NEAR(seconds, want, 1.5f * CourseSession::dt) << "run " << i;
        firings += expected == Phase::Firing;
    }
    EXPECT_GE(firings, 2);
    // What stands in the path is burnt once per firing, never while the beam rests or warns.
    EXPECT_EQ(witness.enters, cycle.firings());
    EXPECT_EQ(witness.entersWhileNotFiring, 0);
    EXPECT_GE(witness.exits, witness.enters - 1);
}

TEST_F(HazardsTest, ABallInTheBeamsPathDiesOnlyWhenTheBeamFires) {
    CourseSession c;
    GameObject& ball = *c.s().findWithTag("Player");
    GameObject& laser = c.s().spawn(c.laserTemplate(), {0.0f, ball.position().y, 0.0f});
    c.frames(1);
    auto& cycle = *laser.get<LaserBeamCycle>();
    ASSERT_EQ(cycle.firings(), 0);
    int frames = 0;
    while (cycle.firings() == 0 && frames < 600) {
        EXPECT_FALSE(c.session.state().ball().dead) << "burnt by a resting or warning beam, " << frames << " frames in";
        c.frames(1);
        ++frames;
    }
    ASSERT_EQ(cycle.firings(), 1);
    c.frames(2);
    EXPECT_TRUE(c.session.state().ball().dead);
}

TEST_F(HazardsTest, WhenALaserFiresIsTheGamesOwnDraw) {
    // Two runs of one seed whose looks-only generators differ: the lasers keep the same rhythm.
    CourseSession a(11), b(11);
    b.session.services().fxRandom.reseed(12345);
    auto rhythms = [](CourseSession& c) {
        std::vector<GameObject*> lasers;
        for (int i = 0; i < 6; ++i) lasers.push_back(&c.s().spawn(c.laserTemplate(), {0.0f, 40.0f + 3.0f * i, 0.0f}));
        c.frames(1);
        std::vector<std::pair<float, float>> out;
        for (GameObject* l : lasers) {
            const auto& cycle = *l->get<LaserBeamCycle>();
            EXPECT_GE(cycle.firstRest(), 0.0f);
            EXPECT_LE(cycle.firstRest(), cycle.restSeconds());
            out.emplace_back(cycle.restSeconds(), cycle.firstRest());
        }
        return out;
    };
    const auto ra = rhythms(a), rb = rhythms(b);
    EXPECT_EQ(ra, rb);
    // Lasers near each other do not all fire together.
    int same = 0;
    for (std::size_t i = 1; i < ra.size(); ++i) same += ra[i] == ra[0];
    EXPECT_LT(same, 5);
}

}  // namespace
}  // namespace lv

namespace lv {
namespace {

// The aim guide's brightness on each frame of a laser's first whole warning, at a frame time.
std::vector<float> warningGuide(bool reducedMotion, float dt) {
    CourseSession c;
    playerSettings(c.session.services()).setReducedMotion(reducedMotion);
    GameObject& laser = c.s().spawn(c.laserTemplate(), {0.0f, 2.0f, 0.0f});
    auto& cycle = *laser.get<LaserBeamCycle>();
    const SpriteRenderer& guide = *laser.findChild("Beam")->getAll<SpriteRenderer>().front();
    std::vector<float> seen;
    bool warned = false;
    for (int f = 0; f < static_cast<int>(12.0f / dt); ++f) {
        c.session.frame(FrameInput{}, dt);
        if (cycle.phase() == Phase::Warning) {
            warned = true;
            seen.push_back(guide.colour.a);
        } else if (warned) {
            break;
        }
    }
    EXPECT_TRUE(warned);
    return seen;
}

TEST_F(HazardsTest, WithReducedMotionALasersWarningBrightensSteadilyInsteadOfFlickering) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        const std::vector<float> steady = warningGuide(true, dt);
        ASSERT_GT(steady.size(), 3u);
        for (std::size_t i = 1; i < steady.size(); ++i) EXPECT_GE(steady[i], steady[i - 1]) << "frame " << i;
        EXPECT_GT(steady.back(), steady.front() * 1.5f) << "the warning still shows, by brightening";
        const std::vector<float> flicker = warningGuide(false, dt);
        int drops = 0;
        for (std::size_t i = 1; i < flicker.size(); ++i) drops += flicker[i] < flicker[i - 1];
        EXPECT_GE(drops, 3) << "without it the warning flickers";
    }
}

}  // namespace
}  // namespace lv
