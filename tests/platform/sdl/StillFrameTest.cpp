// The window draws only what changed: a still frame is not drawn, a small change is drawn into the kept picture
// of the view, and what the window then shows is what a whole frame drawn afresh would show; a hidden window
// draws again in full when it comes back. On SDL's display-less driver, whose renderer is the software one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "app/GameSession.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Widgets.h"
#include "platform/sdl/Window.h"

namespace lv {
namespace {

using Drawn = sdl::Window::Drawn;
using test::TestWorld;

constexpr int W = 270, H = 480;

std::unique_ptr<sdl::Window> openWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::WindowOptions o;
    o.width = W;
    o.height = H;
    std::string err;
    auto window = sdl::Window::open(o, &err);
    EXPECT_TRUE(window) << err;
    return window;
}

// The same frame drawn whole, afresh, off screen.
sdl::RgbaImage drawnAfresh(Scene& scene) {
    std::string err;
    auto view = sdl::OffscreenView::create(W, H, &err);
    EXPECT_TRUE(view) << err;
    view->setTwinkleStep(sdl::kWindowTwinkleStep);
    view->draw(scene, 1.0f);
    return view->pixels();
}

// How many pixels differ between two pictures of the same size.
int differing(const sdl::RgbaImage& a, const sdl::RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

void pumpEvents(sdl::Window& window) {
    FrameInput in;
    window.pump(in);
}

struct StillFrames : ::testing::Test {
    std::unique_ptr<sdl::Window> window = openWindow();
    TestWorld world;
    SpriteRenderer* ball = nullptr;
    SpriteRenderer* gem = nullptr;
    Label* score = nullptr;

    void SetUp() override {
        ASSERT_TRUE(window);
        world.load([this](Scene& s) {
            auto& cam = s.create("Camera");
            auto& c = cam.add<Camera>();
            c.orthographicSize = 5;
            cam.setPosition(Vec3{0, 0, -10});
            auto& wall = s.create("Wall").add<SpriteRenderer>();
            wall.shape = SpriteShape::RoundedBox;
            wall.size = {4, 1};
            wall.colour = {0.2f, 0.8f, 1.0f, 1.0f};
            wall.object().setPosition(Vec2{0, -3});
            auto& b = s.create("Ball");
            b.setPosition(Vec2{-1, 1});
            ball = &b.add<SpriteRenderer>();
            ball->shape = SpriteShape::Circle;
            ball->size = {0.5f, 0.5f};
            ball->colour = {1.0f, 0.3f, 0.6f, 1.0f};
            auto& glow = b.add<Light2D>();
            glow.colour = {1.0f, 0.3f, 0.6f, 1.0f};
            glow.radius = 0.8f;
            gem = &s.create("Gem").add<SpriteRenderer>();
            gem->shape = SpriteShape::Box;
            gem->size = {0.4f, 0.4f};
            gem->colour = {1.0f, 0.9f, 0.2f, 1.0f};
            gem->object().setPosition(Vec2{2, 2});
            score = &s.create("Score").add<Label>();
            score->text = "12";
            score->fontSize = 40;
            score->rect.anchor = {0.5f, 0.0f};
            score->rect.position = {0, 80};
            score->rect.size = {300, 80};
        });
        world.frames(1);
    }
    Drawn frame() {
        world.frames(1);
        pumpEvents(*window);
        return window->draw(world.s(), 1.0f);
    }
};

TEST_F(StillFrames, AStillFrameIsNotDrawnAndASmallChangeIsDrawnAsAWholeFrameWouldBe) {
    EXPECT_EQ(frame(), Drawn::Whole);  // nothing on screen yet
    EXPECT_EQ(frame(), Drawn::Nothing);
    EXPECT_EQ(frame(), Drawn::Nothing);
    ball->object().setRotation(30.0f);
    EXPECT_EQ(frame(), Drawn::Nothing) << "a turned circle looks the same";
    // The first change after a whole frame drawn straight to the window makes the kept picture.
    gem->colour = {1.0f, 0.8f, 0.2f, 1.0f};
    EXPECT_EQ(frame(), Drawn::Whole);
    EXPECT_EQ(frame(), Drawn::Nothing);

    // Each change: a move, a new colour, new text, something shown, something hidden.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the ball moves a little",
         [&] {
             ball->object().setPosition(Vec2{-0.9f, 1.05f});
         }},
        {"the ball changes colour",
         [&] {
             ball->colour = {0.3f, 1.0f, 0.4f, 1.0f};
         }},
        {"the score counts", [&] { score->text = "13"; }},
        {"the gem turns", [&] { gem->object().setRotation(30.0f); }},
        {"the gem is mirrored", [&] { gem->object().setRotation(0.0f); }},
        {"the ball, the gem and the score change at once, far apart",
         [&] {
             ball->colour = {1.0f, 0.6f, 0.2f, 1.0f};
             gem->colour = {0.4f, 0.8f, 1.0f, 1.0f};
             score->text = "14";
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(frame(), Drawn::Part) << what;
        EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0) << what;
        // A turn is drawn on its way, between the last two poses: it settles within a frame or two.
        Drawn next = frame();
        for (int i = 0; i < 2 && next == Drawn::Part; ++i) next = frame();
        EXPECT_EQ(next, Drawn::Nothing) << what << ", then nothing";
        EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0) << what;
    }
    // Hiding a drawable changes the order of the frame's draws: the view is drawn whole.
    score->object().setActive(false);
    EXPECT_EQ(frame(), Drawn::Whole);
    EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0);
    EXPECT_EQ(frame(), Drawn::Nothing);
}

// A screen with an opaque backdrop (the shop) hides the world: what changes behind it is not drawn; what
// changes behind a see-through one (the end panel's dim), or on top of the backdrop, is.
TEST_F(StillFrames, WhatAnOpaqueBackdropHidesIsNotDrawnAgain) {
    auto& backdrop = world.s().create("Backdrop").add<Image>();
    backdrop.picture = SpriteShape::Box;
    backdrop.rect.size = kCanvasSize;
    backdrop.colour = {0.03f, 0.02f, 0.1f, 1.0f};
    backdrop.sortingOrder = -1;  // under the score
    frame();
    frame();
    EXPECT_EQ(frame(), Drawn::Nothing);
    ball->colour = {0.3f, 1.0f, 0.4f, 1.0f};
    ball->object().setPosition(Vec2{-0.8f, 1.2f});
    EXPECT_EQ(frame(), Drawn::Nothing) << "the ball behind the backdrop";
    EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0);
    score->text = "13";
    EXPECT_NE(frame(), Drawn::Nothing) << "the score on the backdrop";
    EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0);

    backdrop.colour = backdrop.colour.withAlpha(0.8f);
    frame();
    frame();
    ball->colour = {1.0f, 0.6f, 0.2f, 1.0f};
    EXPECT_EQ(frame(), Drawn::Part) << "the ball behind a see-through backdrop";
    EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0);
    EXPECT_EQ(frame(), Drawn::Nothing);
}

TEST_F(StillFrames, ChangesAllOverAreDrawnWholeAndTheKeptPictureComesBackAfter) {
    frame();
    for (int i = 0; i < 3; ++i) {
        world.s().mainCamera()->object().setPosition(Vec3{0, 0.5f * (i + 1), -10});  // the whole view scrolls
        EXPECT_EQ(frame(), Drawn::Whole) << i;
        EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0) << i;
    }
    ball->object().setPosition(Vec2{-0.95f, 1.0f});
    EXPECT_NE(frame(), Drawn::Nothing);
    ball->object().setPosition(Vec2{-0.9f, 1.0f});
    EXPECT_EQ(frame(), Drawn::Part);
    EXPECT_EQ(differing(window->picture(), drawnAfresh(world.s())), 0);
}

TEST_F(StillFrames, AHiddenWindowIsNotShownAndIsDrawnWholeWhenItComesBack) {
    frame();
    EXPECT_EQ(frame(), Drawn::Nothing);
    EXPECT_TRUE(window->shown());
    auto send = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
    };
    for (Uint8 away : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        send(away);
        pumpEvents(*window);
        EXPECT_FALSE(window->shown());
        send(away == SDL_WINDOWEVENT_HIDDEN ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_RESTORED);
        pumpEvents(*window);
        EXPECT_TRUE(window->shown());
        EXPECT_EQ(window->draw(world.s(), 1.0f), Drawn::Whole) << "what the window showed may be gone";
        EXPECT_EQ(frame(), Drawn::Nothing);
    }
}

// The real menu, where the hint's finger moves over a still course and card: the window shows what a whole frame
// would at every frame it draws.
TEST(StillMenu, TheMenuIsShownAsAWholeFrameWouldBe) {
    auto window = openWindow();
    ASSERT_TRUE(window);
    GameSession session(SessionConfig{.inMemoryStore = true, .seed = 3}, Settings{});
    for (int i = 0; i < 90; ++i) {
        session.frame({}, 1.0f / 60.0f);
        pumpEvents(*window);
        if (window->draw(session.scene(), 1.0f) != Drawn::Nothing && i % 10 == 0) {
            EXPECT_EQ(differing(window->picture(), drawnAfresh(session.scene())), 0) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace lv
