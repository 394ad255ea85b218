// What the software renderer puts on screen for small fixed scenes: colours in their places, depth, hidden
// things, the camera, animators, turns and mirrors, lines, trails, particles, widgets and the text cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Widgets.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Window.h"

namespace lv {
namespace {

using sdl::RgbaImage;
using test::TestWorld;

// Loads small scenes into a TestWorld, draws them into an offscreen view of this size and checks
// single pixels of the result. A test builds its scene in the lambda given to world.load and keeps
// pointers to the components it wants to change. render() then steps the game, draws and hands
// back the pixels, screenOf() turns a world point into a pixel position, and at() splits that
// pixel into channels. The scene has to be loaded with a camera before screenOf() is called,
// because the conversion asks the scene's main camera.
constexpr int W = 180, H = 320;  // 9:16; 32 pixels per world unit with a camera of size 5

// Channels run from 0 to 255 but are held as int, so sums in the checks such as lit.r + 40 can
// pass 255 without wrapping.
struct Rgb {
    int r, g, b;
};

// gtest builds a new fixture for each test, so world, view and text cache start afresh and no test
// sees what another one drew.
struct DrawTest : ::testing::Test {
    TestWorld world;
    std::unique_ptr<sdl::OffscreenView> view;
    DrawTest() {
        std::string err;
        // The check after this is an EXPECT because gtest's fatal ASSERT returns from the
        // function, which a constructor does not allow.
        view = sdl::OffscreenView::create(W, H, &err);
        EXPECT_TRUE(view) << err;
    }
    // Each call moves the game on by one frame before drawing, so changes made to components since
    // the last call have been through an update when they are looked at.
    RgbaImage render() {
        world.frames(1);
        view->draw(world.s(), 1.0f);
        return view->pixels();
    }
    // Red is in the top byte and the lowest byte is dropped: 0xFF8000FF becomes {255, 128, 0}.
    // Fractions of a pixel are cut off, not rounded.
    static Rgb at(const RgbaImage& img, Vec2 p) {
        const std::uint32_t c = img.at(static_cast<int>(p.x), static_cast<int>(p.y));
        return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255)};
    }
    // Where a world point lands in the picture, by the camera's own conversion.
    Vec2 screenOf(Vec2 worldPoint) {
        Camera* cam = world.s().mainCamera();
        // With the test camera at the origin, world x = -1.5 lands 48 pixels left of the middle
        // column 90, at 42.
        return cam->worldToScreenAt(worldPoint, cam->object().position().xy(), {static_cast<float>(W), static_cast<float>(H)});
    }
    // The size is half the view's height in world units, so 5 shows 10 units on 320 pixels. The
    // background is plain black, which isBackground() depends on.
    static GameObject& camera(Scene& s, Vec2 at = {}) {
        auto& cam = s.create("Camera");
        auto& c = cam.add<Camera>();
        c.orthographicSize = 5;
        c.background = {0, 0, 0, 1};
        cam.setPosition(Vec3{at, -10});
        return cam;
    }
    // Returns the renderer, not the object; callers that need the object go through object(). The
    // default size of 1.2 units is about 38 pixels, so a probe at the centre is far from any edge.
    static SpriteRenderer& sprite(Scene& s, const char* name, Vec2 at, SpriteShape shape, Colour colour, float size = 1.2f) {
        auto& o = s.create(name);
        o.setPosition(at);
        auto& sp = o.add<SpriteRenderer>();
        sp.shape = shape;
        sp.colour = colour;
        sp.size = {size, size};
        return sp;
    }
    // The limits leave room for a faint tint over the black background, while each test colour at
    // full strength has a channel far above them.
    static bool isBackground(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; }
};

// The blue also carries some red and green, about 51 and 102 of 255, so checks on it compare
// channels instead of expecting the others to be dark.
const Colour kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0.2f, 0.4f, 1, 1};

TEST_F(DrawTest, AFixedSceneDrawsItsColoursInTheirPlaces) {
    world.load([](Scene& s) {
        camera(s);
        sprite(s, "RedBox", {-1.5f, 2}, SpriteShape::Box, kRed);
        sprite(s, "GreenBall", {1.5f, -2}, SpriteShape::Circle, kGreen);
        auto& lamp = s.create("Lamp");
        lamp.setPosition(Vec2{0, -3.5f});
        auto& l = lamp.add<Light2D>();
        l.colour = kBlue;
        // The probes below sit 0, 0.5 and 1.2 units from the lamp: its middle, half way out, and
        // just past this radius.
        l.radius = 1.0f;
        auto& title = s.create("Title");
        auto& lab = title.add<Label>();
        lab.text = "LV";
        lab.fontSize = 90;
        lab.bold = true;
        lab.rect.anchor = {0.5f, 0.0f};
        // 60 canvas pixels are 20 here, so the rows scanned below, 5 to 34, lie around the title's
        // place near the top.
        lab.rect.position = {0, 60};
        lab.rect.size = {300, 110};
    });
    const RgbaImage img = render();

    const Rgb red = at(img, screenOf({-1.5f, 2}));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60);
    const Rgb green = at(img, screenOf({1.5f, -2}));
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 60);
    const Rgb lit = at(img, screenOf({0, -3.5f}));
    EXPECT_GT(lit.b, 120);
    // Blue has to lead red clearly, so a white or grey glare would not pass.
    EXPECT_GT(lit.b, lit.r + 40);
    const Rgb halfway = at(img, screenOf({0.5f, -3.5f}));  // a glow fades from its middle
    EXPECT_LT(halfway.b, lit.b);
    EXPECT_GT(halfway.b, at(img, screenOf({1.2f, -3.5f})).b);
    EXPECT_TRUE(isBackground(at(img, {5, H - 5})));

    // The title: white text in its box, a third of the canvas scale here.
    int white = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 60; x < 120; ++x) {
            // All three channels must be bright, so none of the coloured shapes could be counted
            // as text.
            const Rgb c = at(img, {static_cast<float>(x), static_cast<float>(y)});
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(white, 40);

    // The PNG on disk holds the same picture.
    const auto path = (std::filesystem::temp_directory_path() / "lv_render_test.png").string();
    std::string err;
    // The screenshot draws the scene anew. No frame runs between render() and this call, and PNG
    // loses nothing, so the pixels can be compared for exact equality.
    ASSERT_TRUE(sdl::saveScreenshot(world.s(), 1.0f, W, H, path, &err)) << err;
    RgbaImage file;
    ASSERT_TRUE(sdl::readPng(path, file, &err)) << err;
    EXPECT_EQ(file.pixels, img.pixels);
    std::filesystem::remove(path);
}

TEST_F(DrawTest, DepthIsSortingOrderThenCreationOrder) {
    SpriteRenderer* first = nullptr;
    SpriteRenderer* second = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        // Creation order is part of the test: First has to be made before Second, and both cover
        // the same place.
        first = &sprite(s, "First", {0, 0}, SpriteShape::Box, kRed);
        second = &sprite(s, "Second", {0, 0}, SpriteShape::Box, kGreen);
    });
    // The camera never moves in this test, so one conversion serves both renders.
    const Vec2 middle = screenOf({0, 0});
    first->sortingOrder = 1;
    EXPECT_GT(at(render(), middle).r, 200);  // the higher order is on top though made first
    first->sortingOrder = 0;
    EXPECT_GT(at(render(), middle).g, 200);  // equal orders: the later one is on top
}

TEST_F(DrawTest, HiddenThingsAreNotDrawn) {
    SpriteRenderer* sp = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        sp = &sprite(s, "Thing", {0, 0}, SpriteShape::Circle, kRed);
        // Two of the cases below hide the sprite through its object's animator, so it needs one
        // from the start.
        sp->object().add<Animator>();
    });
    const Vec2 middle = screenOf({0, 0});
    // Shows that the sprite is visible to begin with; otherwise each hidden check below would pass
    // on an empty picture.
    ASSERT_GT(at(render(), middle).r, 200);
    struct Case {
        const char* what;
        // Called with true to hide the sprite and with false to bring it back.
        std::function<void(bool)> hide;
    };
    const Case cases[] = {
        {"invisible", [&](bool on) { sp->visible = !on; }},
        {"disabled", [&](bool on) { sp->setEnabled(!on); }},
        {"inactive", [&](bool on) { sp->object().setActive(!on); }},
        {"faded out", [&](bool on) { sp->object().get<Animator>()->visualAlpha = on ? 0.0f : 1.0f; }},
        {"shrunk away",
         [&](bool on) {
             sp->object().get<Animator>()->visualScale = on ? Vec2{0, 0} : Vec2{1, 1};
         }},
        {"clear tint", [&](bool on) { sp->colour.a = on ? 0.0f : 1.0f; }},
    };
    // The cases share one sprite, so each must undo its own change. The second render proves that
    // it did, and that the next case starts from a visible sprite.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hide(true);
        EXPECT_TRUE(isBackground(at(render(), middle)));
        c.hide(false);
        EXPECT_GT(at(render(), middle).r, 200);
    }
}

TEST_F(DrawTest, TheCameraDecidesWhereTheWorldIsDrawn) {
    world.load([](Scene& s) {
        camera(s, {3, 7});
        // The box is 16 pixels wide and its centre is 16 pixels right of the middle, so it covers
        // 8 to 24 pixels right of it.
        sprite(s, "Thing", {3.5f, 7}, SpriteShape::Box, kRed, 0.5f);
    });
    const RgbaImage img = render();
    EXPECT_GT(at(img, {W / 2.0f + 16, H / 2.0f}).r, 200);  // half a unit right of the view's middle
    EXPECT_TRUE(isBackground(at(img, {W / 2.0f - 16, H / 2.0f})));
    // Now 320 pixels show 5 units, and the box covers 16 to 48 pixels right of the middle. The
    // last probe, at 12, was inside the box before the zoom and is 4 pixels outside it now.
    world.s().mainCamera()->orthographicSize = 2.5f;  // zoomed in: 64 pixels a unit
    const RgbaImage zoomed = render();
    EXPECT_GT(at(zoomed, {W / 2.0f + 32, H / 2.0f}).r, 200);
    EXPECT_TRUE(isBackground(at(zoomed, {W / 2.0f + 16 - 4, H / 2.0f})));
}

TEST_F(DrawTest, AnimatorsScaleAndMoveChildrenAboutTheirObject) {
    Animator* anim = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        auto& parent = s.create("Parent");
        parent.setPosition(Vec2{-2, 0});
        anim = &parent.add<Animator>();
        auto& child = s.create("Child", &parent);
        // Measured from the parent, so the child stands at world x = -2 + 1 = -1.
        child.setLocalPosition(Vec3{1, 0, 0});
        auto& sp = child.add<SpriteRenderer>();
        sp.shape = SpriteShape::Box;
        sp.colour = kGreen;
        sp.size = {0.5f, 0.5f};
    });
    EXPECT_GT(at(render(), screenOf({-1, 0})).g, 200);
    anim->visualScale = {2, 2};  // the child's place doubles its distance from the parent, and its size
    RgbaImage img = render();
    // The box now spans -0.5 to 0.5 around world x = -2 + 2 * 1 = 0, so its old place is empty.
    EXPECT_TRUE(isBackground(at(img, screenOf({-1, 0}))));
    EXPECT_GT(at(img, screenOf({0, 0})).g, 200);
    // This point is outside a box of the old half size, 0.25, and inside one of the doubled half
    // size, 0.5, so it proves that the size grew as well as the distance.
    EXPECT_GT(at(img, screenOf({0.4f, 0.4f})).g, 200);
    // The scale goes back first, so that the offset is seen by itself from the child's resting
    // place at x = -1.
    anim->visualScale = {1, 1};
    anim->visualOffset = {0, 2};
    img = render();
    EXPECT_GT(at(img, screenOf({-1, 2})).g, 200);
    EXPECT_TRUE(isBackground(at(img, screenOf({-1, 0}))));
}

TEST_F(DrawTest, TurnedAndMirroredShapesKeepTheirPlaceAndUpSide) {
    GameObject* tri = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        tri = &sprite(s, "Triangle", {0, 0}, SpriteShape::Triangle, kRed, 2.0f).object();
    });
    // Two probes settle the direction. The tip must be covered, and a corner of the bounding
    // square next to it must be empty; if the triangle pointed the opposite way, its base would
    // fill that corner.
    auto tipCovered = [&](Vec2 tip, Vec2 baseCorner) {
        const RgbaImage img = render();
        return !isBackground(at(img, screenOf(tip))) && isBackground(at(img, screenOf(baseCorner)));
    };
    EXPECT_TRUE(tipCovered({0, 0.8f}, {-0.9f, 0.9f}));
    tri->setLocalMirrored(true);
    // The triangle is symmetrical from left to right, so the same probes hold when it is mirrored.
    // Swapping top and bottom would fail both.
    EXPECT_TRUE(tipCovered({0, 0.8f}, {-0.9f, 0.9f}));
    tri->setLocalMirrored(false);
    tri->setRotation(90);  // counter-clockwise: the tip points left
    EXPECT_TRUE(tipCovered({-0.8f, 0}, {-0.9f, -0.9f}));
    tri->setRotation(180);
    EXPECT_TRUE(tipCovered({0, -0.8f}, {0.9f, -0.9f}));
}

TEST_F(DrawTest, LinesTrailsAndParticlesShowUp) {
    Trail* trail = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        auto& laser = s.create("Laser");
        auto& line = laser.add<LineStrip>();
        line.width = 0.2f;
        // The gradient has the same colour at both ends, so the probe does not depend on how far
        // along the line it falls.
        line.setGradient(kRed, kRed);
        line.points = {Vec3{-2, 3}, Vec3{2, 3}};
        auto& ball = s.create("Ball");
        ball.setPosition(Vec2{-2, -1});
        trail = &ball.add<Trail>();
        trail->startColour = kGreen;
        trail->lifetime = 1.0f;
        trail->startWidth = 0.4f;
        auto& burst = s.create("Burst");
        burst.setPosition(Vec2{2, -3});
        auto& fx = burst.add<ParticleEffect>();
        fx.setStartColour(kBlue);
        // No speed, one size and a long life keep the particles at the burst's own place, where
        // the probe looks for them.
        fx.speedMin = fx.speedMax = 0.0f;
        fx.lifetimeMin = fx.lifetimeMax = 5.0f;
        fx.sizeStart = fx.sizeEnd = 0.5f;
    });
    GameObject& ball = trail->object();
    // Moves the ball from x = -2 to 1 in steps of 0.3 with a frame after each, so the trail can
    // follow its path. The probe at -0.5 is where the ball stood at i = 5.
    for (int i = 0; i <= 10; ++i) {
        ball.setPosition(Vec2{-2.0f + 0.3f * i, -1});
        world.frames(1);
    }
    const RgbaImage img = render();
    const Rgb line = at(img, screenOf({0, 3}));
    EXPECT_GT(line.r, 150);
    EXPECT_GT(line.r, line.g + 80);
    EXPECT_GT(at(img, screenOf({-0.5f, -1})).g, 80);  // behind the ball, along its path
    // The trail is at most 0.4 wide around y = -1, so one unit below it nothing may be drawn.
    EXPECT_TRUE(isBackground(at(img, screenOf({-0.5f, -2}))));
    EXPECT_GT(at(img, screenOf({2, -3})).b, 100);
}

TEST_F(DrawTest, WidgetsImagesOutlinesAndPressedButtons) {
    Button* button = nullptr;
    Outline* outline = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        auto& o = s.create("Play");
        auto& img = o.add<Image>();
        img.picture = SpriteShape::Box;
        img.colour = {0.9f, 0.9f, 0.9f, 1};
        img.rect.anchor = {0.5f, 0.5f};
        img.rect.size = {240, 120};
        button = &o.add<Button>();
        // The button has a rect of its own; giving it the image's makes the middle of the picture
        // a place that can be pressed.
        button->rect = img.rect;
        outline = &o.add<Outline>();
        outline->colour = kRed;
        outline->thickness = 12;
    });
    const Vec2 middle{W / 2.0f, H / 2.0f};
    const Vec2 justOutside{W / 2.0f, H / 2.0f - 20 - 2};  // the box is 40 pixels high here; the outline 4
    RgbaImage img = render();
    const Rgb up = at(img, middle);
    EXPECT_GT(up.r, 200);
    EXPECT_GT(up.g, 200);
    const Rgb edge = at(img, justOutside);
    EXPECT_GT(edge.r, 200);
    // The light grey box is strong in red too, so it is the low green that tells the outline from
    // the box.
    EXPECT_LT(edge.g, 60);

    outline->setEnabled(false);
    EXPECT_TRUE(isBackground(at(render(), justOutside)));

    // A finger down on the button: drawn darker while held.
    world.finger.down(world.s().ui().canvasToScreen(kCanvasSize * 0.5f));
    // The button learns of the finger during the frame that render() runs, so held() can be
    // checked after this call, not before it.
    img = render();
    ASSERT_TRUE(button->held());
    const Rgb down = at(img, middle);
    EXPECT_LT(down.g, up.g - 40);
    // Darker, but not black: the picture must still be there under the finger.
    EXPECT_GT(down.g, 60);
}

TEST_F(DrawTest, CornerRadiiAndStripesFollowTheirShape) {
    Image* panel = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        // A long striped coil: bars across its length, filling it.
        auto& coil = s.create("Coil");
        auto& sp = coil.add<SpriteRenderer>();
        sp.shape = SpriteShape::Stripes;
        sp.param = 4;
        sp.size = {4.0f, 0.5f};
        sp.colour = kGreen;
        // Three units from the middle is 96 pixels, so the coil's row misses the panel, which
        // reaches 40 pixels from the middle.
        coil.setPosition(Vec2{0, 3});
        // A panel with corners of 30 canvas pixels (10 on this small view).
        auto& o = s.create("Panel");
        panel = &o.add<Image>();
        panel->picture = SpriteShape::RoundedBox;
        panel->param = 30;
        panel->colour = kRed;
        panel->rect.anchor = {0.5f, 0.5f};
        panel->rect.size = {240, 240};
    });
    const RgbaImage img = render();
    int runs = 0;
    bool inside = false;
    const int row = static_cast<int>(screenOf({0, 3}).y);
    for (int x = 0; x < W; ++x) {
        const bool lit = at(img, {static_cast<float>(x), static_cast<float>(row)}).g > 120;
        // Counts the changes from dark to lit: dark, lit, lit, dark, lit makes two runs. Each bar
        // is one run however wide it is.
        if (lit && !inside) ++runs;
        inside = lit;
    }
    EXPECT_EQ(runs, 4);

    const Vec2 corner{W / 2.0f - 40, H / 2.0f - 40};  // the panel is 80 pixels square here
    // The corner's arc has its centre at (10, 10) and a radius of 10. (1, 1) is about 12.7 away
    // and so cut off; (6, 6) is about 5.7 away and so filled.
    EXPECT_TRUE(isBackground(at(img, corner + Vec2{1, 1})));
    EXPECT_GT(at(img, corner + Vec2{14, 1}).r, 200);  // past the corner's curve the edge runs straight
    EXPECT_GT(at(img, corner + Vec2{6, 6}).r, 150);
}

TEST_F(DrawTest, TextIsMadeOnceAndKeptWhileShown) {
    Label* label = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        label = &s.create("Score").add<Label>();
        label->text = "123";
        label->rect.size = {400, 100};
    });
    // The picture is not needed here; drawing is what fills the text cache.
    render();
    const int once = view->stats().textCacheSize;
    EXPECT_GE(once, 1);
    for (int i = 0; i < 30; ++i) render();
    EXPECT_EQ(view->stats().textCacheSize, once);
    // Still 1 after 31 draws, so this counts the labels of one draw and is not a running total.
    EXPECT_EQ(view->stats().labels, 1);
    // A counting score makes new text every frame; what is no longer shown is let go.
    for (int i = 0; i < 400; ++i) {
        label->text = std::to_string(i);
        render();
    }
    // 400 different texts were shown, so a cache that kept them all would be well above this. The
    // limit leaves room for texts that linger for a while.
    EXPECT_LT(view->stats().textCacheSize, 250);
}

TEST_F(DrawTest, TextOfOneSizeAfterAnotherIsDrawnAtItsOwnSize) {
    Label* label = nullptr;
    world.load([&](Scene& s) {
        camera(s);
        label = &s.create("Title").add<Label>();
        label->rect.size = {600, 400};
        // Without a glow, the lit pixels counted below are those of the letters.
        label->glow = false;
    });
    auto lit = [](const RgbaImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += (img.at(x, y) >> 24) > 200 ? 1 : 0;  // white text on black
        return n;
    };
    // Each picture against one from a renderer that has made no other text.
    auto drawnAlone = [&] {
        std::string err;
        auto fresh = sdl::OffscreenView::create(W, H, &err);
        // An EXPECT again, since a fatal ASSERT cannot be used in a lambda that returns a value.
        EXPECT_TRUE(fresh) << err;
        // Draws the same world without stepping it, so the two pictures can differ only through
        // what the long-used renderer kept from earlier texts.
        fresh->draw(world.s(), 1.0f);
        return fresh->pixels();
    };
    struct Case {
        const char* text;
        float size;
    };
    std::vector<int> litBySize;
    // The order matters: the same text grows from 40 to 120, then other text returns to 40, so
    // each size is drawn right after a different one.
    for (const Case c : {Case{"Ag", 40}, Case{"Ag", 120}, Case{"gA", 40}}) {
        label->text = c.text;
        label->fontSize = c.size;
        const RgbaImage drawn = render();
        EXPECT_EQ(drawn.pixels, drawnAlone().pixels) << c.text << " at " << c.size;
        litBySize.push_back(lit(drawn));
    }
    // Three times the font size covers roughly nine times the area; four times is a loose lower
    // bound that text drawn at the old size would miss.
    EXPECT_GT(litBySize[1], 4 * litBySize[0]);
}

}  // namespace
}  // namespace lv
