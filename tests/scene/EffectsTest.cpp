// The shared burst template: a look that leaves a value out keeps the particle effect's own, and every value
// it gives reaches the effect.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Drawables.h"
#include "platform/Light2D.h"
#include "platform/ParticleEffect.h"
#include "platform/PlayerSettings.h"
#include "scene/Effects.h"

namespace lv {
namespace {

using test::TestWorld;

// The expected values come from a default-built effect instead of literals, so the test still
// holds when those defaults are changed.
TEST(BurstTemplateTest, AnEmptyLookIsAFreshParticleEffect) {
    TestWorld w;
    GameObject& t = makeBurstTemplate(w.s(), "Burst", {});
    const ParticleEffect fresh;
    const auto* p = t.get<ParticleEffect>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(t.isTemplate());
    EXPECT_EQ(t.name(), "Burst");
    EXPECT_EQ(p->burstCount, fresh.burstCount);
    EXPECT_EQ(p->lifetimeMin, fresh.lifetimeMin);
    EXPECT_EQ(p->lifetimeMax, fresh.lifetimeMax);
    EXPECT_EQ(p->speedMin, fresh.speedMin);
    EXPECT_EQ(p->speedMax, fresh.speedMax);
    EXPECT_EQ(p->sizeStart, fresh.sizeStart);
    EXPECT_EQ(p->sizeEnd, fresh.sizeEnd);
    EXPECT_EQ(p->gravity, fresh.gravity);
    EXPECT_EQ(p->drag, fresh.drag);
    // No colours were passed, so the effect must not mix two; the next test passes both and
    // expects the opposite.
    EXPECT_FALSE(p->randomBetweenTwo);
}

// Each number in the look differs from the others, so a value that lands in the wrong field shows
// up. The comparisons are exact because the values should arrive without any arithmetic on them.
TEST(BurstTemplateTest, EveryValueOfTheLookAndBothColoursReachTheEffect) {
    TestWorld w;
    const Colour a{1.0f, 0.0f, 0.5f, 1.0f};
    const Colour b{0.0f, 1.0f, 0.25f, 1.0f};
    GameObject& t = makeBurstTemplate(w.s(), "Burst",
                                      {.count = 44,
                                       .lifeMin = 0.5f,
                                       .lifeMax = 1.1f,
                                       .speedMin = 2.0f,
                                       .speedMax = 7.0f,
                                       .sizeStart = 0.22f,
                                       .sizeEnd = 0.02f,
                                       .gravity = 5.0f,
                                       .drag = 1.2f},
                                      a, b);
    const auto* p = t.get<ParticleEffect>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->burstCount, 44);
    EXPECT_EQ(p->lifetimeMin, 0.5f);
    EXPECT_EQ(p->lifetimeMax, 1.1f);
    EXPECT_EQ(p->speedMin, 2.0f);
    EXPECT_EQ(p->speedMax, 7.0f);
    EXPECT_EQ(p->sizeStart, 0.22f);
    EXPECT_EQ(p->sizeEnd, 0.02f);
    EXPECT_EQ(p->gravity, 5.0f);
    EXPECT_EQ(p->drag, 1.2f);
    EXPECT_TRUE(p->randomBetweenTwo);
    // The two colours differ in each channel compared here (red 1 against 0, green 0 against 1,
    // blue 0.5 against 0.25), so swapping them would fail.
    EXPECT_EQ(p->startColourA.r, a.r);
    EXPECT_EQ(p->startColourA.b, a.b);
    EXPECT_EQ(p->startColourB.g, b.g);
    EXPECT_EQ(p->startColourB.b, b.b);
}

// A burst spawned from a template as the game spawns one, with a flash at its heart: with reduced motion it is
// softer (fewer, slower particles and a dimmer flash), and otherwise exactly the template's.
TEST(BurstTemplateTest, WithReducedMotionABurstIsSofterAndItsFlashDimmer) {
    // Plain numbers copied out of the burst, because the world that owns it is gone once the
    // lambda returns.
    struct Seen {
        std::size_t particles = 0;
        float fastest = 0.0f;
        float flash = 0.0f;
    };
    auto burst = [](bool reduced) {
        TestWorld w;
        // Set before the template is made and spawned, since the burst is measured straight after
        // the spawn with no frame run in between.
        playerSettings(w.s()).setReducedMotion(reduced);
        // Equal speed limits leave no spread, so the fastest particle has a known speed of 5 at
        // full motion.
        GameObject& t = makeBurstTemplate(w.s(), "Burst", {.count = 40, .speedMin = 5.0f, .speedMax = 5.0f});
        // The light is put on the template, while its intensity is read from the spawned copy:
        // dimming has to show on the copy.
        t.add<Light2D>().intensity = 2.0f;
        GameObject& b = w.s().spawn(t, Vec3{});
        Seen seen;
        const auto& p = *b.get<ParticleEffect>();
        seen.particles = p.particles().size();
        for (const auto& particle : p.particles()) seen.fastest = std::max(seen.fastest, particle.velocity.length());
        seen.flash = b.get<Light2D>()->intensity;
        return seen;
    };
    const Seen full = burst(false), soft = burst(true);
    EXPECT_EQ(full.particles, 40u);
    EXPECT_NEAR(full.fastest, 5.0f, 1e-4f);
    EXPECT_EQ(full.flash, 2.0f);
    EXPECT_EQ(soft.particles, 14u);  // 35% of 40
    // Speed is cut less than the count: 60% of 5 is 3.
    EXPECT_NEAR(soft.fastest, 3.0f, 1e-4f);
    // The flash keeps 35%, the same share as the count: 0.35 of 2.0 is 0.7.
    EXPECT_NEAR(soft.flash, 0.7f, 1e-5f);
}

}  // namespace
}  // namespace lv
