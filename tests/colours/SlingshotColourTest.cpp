// A slingshot's two colours: always different, painted on its ring, knobs, lights and band.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestWorld.h"
#include "colours/ColourScript.h"
#include "colours/SlingshotColour.h"
#include "platform/Drawables.h"
#include "scene/GameScene.h"

namespace lv {
namespace {

// Checks the rule that keeps a slingshot's two colours apart, first on chosen pairs and then on
// 200 slingshots spawned from one template. The second test reads the colour indices each copy
// settled on, turns them into colours through ColourScript and compares these with the parts wired
// to that copy. The indices seen are gathered in two sets, to show at the end that the whole range
// turns up.
TEST(SlingshotColour, AClashMovesTheSecondColourOneStepOn) {
    struct Case {
        int first, draw, second;
    };
    // A draw equal to the first colour moves on by one and wraps at eight: 7 and 7 give 0, 3 and 3
    // give 4. A differing draw is kept, so 2 and 5 give 5.
    for (Case c : {Case{7, 7, 0}, Case{3, 3, 4}, Case{0, 0, 1}, Case{2, 5, 5}, Case{6, 1, 1}})
        EXPECT_EQ(SlingshotColour::secondColourFor(c.first, c.draw), c.second) << c.first << " " << c.draw;
}

TEST(SlingshotColour, EverySpawnedSlingshotHasTwoDifferentColoursPaintedOnIt) {
    test::TestWorld w(11);
    std::set<int> firsts, seconds;
    std::vector<GameObject*> made;
    w.load([&](Scene& s) {
        SceneParts parts;
        buildSlingshotTemplate(s, parts);
        for (int i = 0; i < 200; ++i) made.push_back(&s.spawn(*parts.slingshotTemplate, Vec3{0.0f, i * 4.0f, 0.0f}));
    });
    Scene& s = w.s();
    for (GameObject* o : made) {
        {
            const auto& c = *o->get<SlingshotColour>();
            ASSERT_NE(c.slingshotColour(), c.slingshotColour2());
            // The range is asserted before the indices are used to look up colours below.
            ASSERT_GE(c.slingshotColour(), 0);
            ASSERT_LT(c.slingshotColour(), 8);
            ASSERT_GE(c.slingshotColour2(), 0);
            ASSERT_LT(c.slingshotColour2(), 8);
            firsts.insert(c.slingshotColour());
            seconds.insert(c.slingshotColour2());

            const Colour first = ColourScript::GetSlingshotColour(c.slingshotColour());
            const Colour second = ColourScript::GetSlingshotColour(c.slingshotColour2());
            // Indices 0 to 2 are read below, so a shorter list has to stop the test here.
            ASSERT_GE(c.wiring.sprites.size(), 3u);
            ASSERT_GE(c.wiring.lights.size(), 3u);
            EXPECT_EQ(c.wiring.sprites[0]->colour, first);
            EXPECT_EQ(c.wiring.lights[0]->colour, first);
            // Part 0 carries the first colour, parts 1 and 2 the second, for sprites and lights
            // alike.
            for (int k : {1, 2}) {
                EXPECT_EQ(c.wiring.sprites[k]->colour, second);
                EXPECT_EQ(c.wiring.lights[k]->colour, second);
                // The copy paints its own parts, never the template's.
                EXPECT_EQ(&c.wiring.sprites[k]->object().scene(), &s);
                EXPECT_FALSE(c.wiring.sprites[k]->object().isTemplate());
            }
            ASSERT_EQ(c.wiring.lines.size(), 2u);
            for (const LineStrip* line : c.wiring.lines) {
                EXPECT_FALSE(line->object().isTemplate());
                EXPECT_EQ(line->startColour, first);
                // The band fades to the dark shade of the first colour; the second colour has no
                // part in it.
                EXPECT_EQ(line->endColour, Colour(ColourScript::GetDarkSlingshotColour(c.slingshotColour())));
            }
        }
    }
    // With every index already held to 0 to 7, a size of eight means that each one occurred.
    EXPECT_EQ(firsts.size(), 8u);
    EXPECT_EQ(seconds.size(), 8u);
}

}  // namespace
}  // namespace lv
