// Blockers: a blocker stands 1.5 higher on its parent's axis, glows in one blocker colour and bursts in two
// different ones when the ball hits it, once: afterwards nothing of it is drawn, solid or glowing.
#include <gtest/gtest.h>

#include <set>

#include "HazardsWorld.h"
#include "TestWorld.h"
#include "colours/ColourScript.h"
#include "hazards/BlockerScript.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"

namespace lv {
namespace {

using test::CourseSession;
using test::HazardsTest;
using test::TestWorld;

GameObject& blockerTemplate(Scene& s) {
    GameObject& b = s.createTemplate("Blocker");
    b.setTag("Blocker");
    b.add<CircleShape>().radius = 0.4f;
    b.add<SpriteRenderer>().shape = SpriteShape::Ring;
    b.add<Light2D>();
    b.add<BlockerScript>();
    return b;
}

TEST_F(HazardsTest, ABlockerStandsOneAndAHalfHigherOnItsParentsAxis) {
    TestWorld w;
    GameObject* alone = nullptr;
    GameObject* held = nullptr;
    w.load([&](Scene& s) {
        GameObject& tmpl = blockerTemplate(s);
        alone = &s.spawn(tmpl, {1.2f, 4.0f, 0.0f});
        GameObject& parent = s.create("Holder");
        parent.setPosition(Vec2{2.0f, 3.0f});
        held = &s.spawn(tmpl, {2.7f, 3.2f, 0.0f}, 0.0f, &parent);
    });
    w.frames(1);
    EXPECT_FLOAT_EQ(alone->position().x, 0.0f) << "on the centre line";
    EXPECT_FLOAT_EQ(alone->position().y, 5.5f);
    EXPECT_NEAR(held->localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(held->localPosition().y, 1.7f, 1e-5f);
    EXPECT_NEAR(held->position().x, 2.0f, 1e-5f) << "on its parent's axis";
}

// A seed whose generator's first two blocker-colour draws are these.
std::uint64_t seedDrawing(int first, int second) {
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        Random r(seed);
        if (r.rangeInt(0, 8) == first && r.rangeInt(0, 8) == second) return seed;
    }
    return 0;
}

TEST_F(HazardsTest, ABlockersTwoColoursNeverClash) {
    struct Case {
        int first, second;
        int glow, burst;
    };
    const Case cases[] = {{7, 7, 7, 0}, {3, 3, 3, 4}, {0, 0, 0, 1}, {2, 5, 2, 5}, {6, 1, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        const std::uint64_t seed = seedDrawing(c.first, c.second);
        ASSERT_NE(seed, 0u);
        TestWorld w(seed);
        GameObject* blocker = nullptr;
        w.load([&](Scene& s) { blocker = &s.spawn(blockerTemplate(s), {0.0f, 0.0f, 0.0f}); });
        w.frames(1);
        const auto& script = *blocker->get<BlockerScript>();
        ASSERT_EQ(script.blockerColour(), c.first) << "the blocker makes the first draws of this world";
        EXPECT_EQ(script.blockerColour(), c.glow);
        EXPECT_EQ(script.blockerColour2(), c.burst);
        EXPECT_EQ(blocker->get<Light2D>()->colour, Colour(ColourScript::GetBlockerColour(c.glow)));
    }
}

TEST_F(HazardsTest, TheBallBurstsABlockerOnceInItsTwoColours) {
    // The course's own blocker, low under the starting slingshot where nothing else stands.
    CourseSession c;
    GameObject& blocker = c.s().spawn(c.blockerTemplate(), {0.0f, -8.0f, 0.0f});
    c.frames(1);
    const auto& script = *blocker.get<BlockerScript>();
    ASSERT_NE(script.wiring.ExplosionParticles2, nullptr);
    const GameObject& burstTemplate = *script.wiring.ExplosionParticles2;
    const Colour glow = ColourScript::GetBlockerColour(script.blockerColour());
    const Colour second = ColourScript::GetBlockerColour(script.blockerColour2());
    const float top = blocker.position().y + 0.42f;

    std::set<std::uint64_t> bursts;
    bool shookOnBurst = false;
    Vec3 burstAt;
    auto drop = [&](std::string_view tag) -> GameObject& {
        GameObject& thing = c.s().create("Falling");
        thing.setTag(std::string(tag));
        thing.setPosition(Vec2{0.0f, top + 1.0f});
        thing.add<Body>();
        thing.add<CircleShape>().radius = 0.25f;
        return thing;
    };
    auto watch = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            c.frames(1);
            for (GameObject* o : c.s().activeObjects())
                if (o->name() == "ExplosionParticles2" && bursts.insert(o->id()).second) {
                    shookOnBurst = c.mover().isShaking();
                    burstAt = o->position();
                }
        }
    };

    // Something else landing on it leaves it standing.
    GameObject& other = drop("Untagged");
    watch(1.0f);
    EXPECT_TRUE(bursts.empty());
    EXPECT_GT(other.position().y, top) << "resting on the blocker";
    c.s().destroy(other);

    GameObject& ball = drop("Player");
    watch(1.5f);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(burstAt, blocker.position());
    // The template itself now holds the pair, for this burst and any later one.
    const auto& fx = *burstTemplate.get<ParticleEffect>();
    EXPECT_TRUE(fx.randomBetweenTwo);
    EXPECT_EQ(fx.startColourA, glow);
    EXPECT_EQ(fx.startColourB, second);
    EXPECT_TRUE(shookOnBurst) << "the view shakes";
    // Burst: not drawn, not solid, not glowing; the ball went on through where it stood.
    EXPECT_FALSE(blocker.get<SpriteRenderer>()->enabled());
    EXPECT_FALSE(blocker.get<CircleShape>()->enabled());
    EXPECT_FALSE(blocker.get<Light2D>()->enabled());
    EXPECT_LT(ball.position().y, blocker.position().y - 1.0f);
    EXPECT_NE(c.s().resolve(blocker.id()), nullptr) << "the object stays";

    // A second touch finds nothing to hit.
    ball.setPosition(Vec2{0.0f, top + 1.0f});
    ball.body()->setVelocity({0.0f, 0.0f});
    watch(1.0f);
    EXPECT_EQ(bursts.size(), 1u);
    EXPECT_LT(ball.position().y, blocker.position().y - 1.0f);
}

}  // namespace
}  // namespace lv
