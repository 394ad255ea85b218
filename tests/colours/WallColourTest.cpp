// Wall colours: the sprite and the wall's own glow take the main colour; the first child's glow a different one.
#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "colours/WallColour.h"
#include "platform/Drawables.h"

namespace lv {
namespace {

using test::TestWorld;

// The two lists, by position.
const Colour32 kMain[8] = {{17, 217, 245, 255}, {241, 0, 0, 255},   {253, 255, 0, 255}, {255, 93, 227, 255},
                           {67, 255, 90, 255},  {255, 157, 0, 255}, {176, 0, 255, 255}, {17, 245, 216, 255}};
// Paired with kMain by position: choice 0 gives {17, 217, 245} and {176, 0, 255}. These are the
// same eight colours in another order, with no colour at the same position in both lists.
const Colour32 kSecond[8] = {{176, 0, 255, 255},  {67, 255, 90, 255}, {255, 93, 227, 255}, {17, 245, 216, 255},
                             {17, 217, 245, 255}, {253, 255, 0, 255}, {255, 157, 0, 255},  {241, 0, 0, 255}};

// This grey is in neither list, so a light that still has it was not painted.
const Colour kUntouched{0.5f, 0.5f, 0.5f, 1.0f};

// Plain pointers to parts the scene holds, usable only while its TestWorld lives. Parts that build
// leaves out stay null.
struct Wall {
    WallColour* colour = nullptr;
    SpriteRenderer* sprite = nullptr;
    Light2D* ownLight = nullptr;
    Light2D* childLight = nullptr;  // on a grandchild under the first child
    Light2D* secondChildLight = nullptr;
    Light2D* triangle = nullptr;
};

// Builds a wall with optional children. The order of creation matters: "Core" comes before "Other"
// and "Triangles", which makes it the first child.
Wall build(Scene& s, bool withChildren, bool triangle) {
    Wall w;
    GameObject& o = s.create("Wall");
    w.sprite = &o.add<SpriteRenderer>();
    w.ownLight = &o.add<Light2D>();
    w.ownLight->colour = kUntouched;
    w.colour = &o.add<WallColour>();
    if (withChildren) {
        GameObject& first = s.create("Core", &o);
        // The light sits one level below the first child, so finding it takes a search deeper than
        // the direct children.
        GameObject& deeper = s.create("Glow", &first);
        w.childLight = &deeper.add<Light2D>();
        w.childLight->colour = kUntouched;
        GameObject& second = s.create("Other", &o);
        w.secondChildLight = &second.add<Light2D>();
        w.secondChildLight->colour = kUntouched;
    }
    if (triangle) {
        GameObject& t = s.create("Triangles", &o);
        w.triangle = &t.add<Light2D>();
        w.triangle->colour = kUntouched;
        // The flag and the light are set together, and before the first frame runs.
        w.colour->wiring.isTriangle2 = true;
        w.colour->wiring.triangleLight = w.triangle;
    }
    return w;
}

TEST(WallColour, SpriteAndGlowTakeTheMainColourTheFirstChildsGlowTheSecond) {
    std::set<int> seen;
    // Each seed gets a fresh world and one wall; sixty of them are enough here to meet all eight
    // choices.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        TestWorld tw(seed);
        Wall w;
        tw.load([&](Scene& s) { w = build(s, true, false); });
        // The colours are read only after a frame has run, since build leaves the lights grey.
        tw.frames(1);
        const int c = w.colour->colourChoice();
        ASSERT_GE(c, 0);
        ASSERT_LT(c, 8);
        seen.insert(c);
        EXPECT_EQ(w.sprite->colour, Colour(kMain[c])) << "choice " << c;
        EXPECT_EQ(w.ownLight->colour, Colour(kMain[c]));
        EXPECT_EQ(w.childLight->colour, Colour(kSecond[c]));
        EXPECT_NE(w.childLight->colour, w.ownLight->colour);
        // The second child's light keeps its grey, which shows that the search stops at the first
        // child.
        EXPECT_EQ(w.secondChildLight->colour, kUntouched);
    }
    EXPECT_EQ(seen.size(), 8u);  // every position of the lists was met
}

TEST(WallColour, AWallWithoutChildrenOrWithItsOwnTriangleLight) {
    TestWorld tw(3);
    Wall bare, tri;
    tw.load([&](Scene& s) {
        // This wall has no first child to search, yet its own sprite and light must still be
        // painted.
        bare = build(s, false, false);
        tri = build(s, true, true);
    });
    tw.frames(1);
    // Both walls share a world but make their own choice, so each is compared through its own
    // colourChoice.
    EXPECT_EQ(bare.sprite->colour, Colour(kMain[bare.colour->colourChoice()]));
    EXPECT_EQ(bare.ownLight->colour, Colour(kMain[bare.colour->colourChoice()]));
    // With a triangle light only the sprite and that light are coloured.
    EXPECT_EQ(tri.sprite->colour, Colour(kMain[tri.colour->colourChoice()]));
    EXPECT_EQ(tri.triangle->colour, Colour(kMain[tri.colour->colourChoice()]));
    // This wall was built with children too, so the grey on these lights shows they were passed
    // over, not absent.
    EXPECT_EQ(tri.ownLight->colour, kUntouched);
    EXPECT_EQ(tri.childLight->colour, kUntouched);
}

}  // namespace
}  // namespace lv
