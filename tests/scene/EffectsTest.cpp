// The shared burst template: a look that leaves a value out keeps the particle effect's own, and every value
// it gives reaches the effect.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Drawables.h"
#include "scene/Effects.h"

namespace lv {
namespace {

using test::TestWorld;

// Passes an empty look and no colours, then compares each value with a default-made effect instead
// of written numbers, so changing a default does not break the test.
TEST(BurstTemplateTest, AnEmptyLookIsAFreshParticleEffect) {
    TestWorld w;
    GameObject& t = makeBurstTemplate(w.s(), "Burst", {});
    const ParticleEffect fresh;
    const auto* p = t.get<ParticleEffect>();
    // The checks below read through this pointer, so a missing effect has to end the test here.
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
    // With no colours given, the effect must not be set to pick between two.
    EXPECT_FALSE(p->randomBetweenTwo);
}

// Gives every field of the look its own number, so a value left out or written to the wrong field
// shows up as a mismatch.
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
    // Exact comparison is right even for the floats: each value should arrive as the same literal,
    // with no arithmetic on the way.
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
    // The channels compared differ between the two colours, so swapping them would fail: red is 1
    // in the first and 0 in the second, green is 0 and 1, blue is 0.5 and 0.25.
    EXPECT_EQ(p->startColourA.r, a.r);
    EXPECT_EQ(p->startColourA.b, a.b);
    EXPECT_EQ(p->startColourB.g, b.g);
    EXPECT_EQ(p->startColourB.b, b.b);
}

}  // namespace
}  // namespace lv
