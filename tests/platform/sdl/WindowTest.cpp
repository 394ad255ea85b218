// The desktop window on SDL's display-less video driver: it opens, draws and quits, and a mouse tap or drag
// becomes the pointer and one touch as the game expects.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/sdl/Window.h"

namespace lv {
namespace {

using test::TestWorld;

// Opens a real window on SDL's dummy driver, feeds it events through SDL's own queue and checks
// what pump() makes of them. push() only queues an event; nothing reaches the FrameInput until the
// next pump(), so each pump() stands for one frame of the game. The same FrameInput is passed on
// from pump to pump.
struct WindowTest : ::testing::Test {
    std::unique_ptr<sdl::Window> window;
    void SetUp() override {
        // Has to come before the window is opened, because SDL picks its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string err;
        window = sdl::Window::open(sdl::WindowOptions{}, &err);
        ASSERT_TRUE(window) << err;
    }
    static void push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields to fill in depend on the type; everything that is
        // not a motion is treated as a left button event.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, OpensDrawsAndQuitsWhenClosed) {
    EXPECT_EQ(window->viewSize(), (Vec2{540, 960}));
    TestWorld world;
    world.load([](Scene& s) { s.create("Camera").add<Camera>(); });
    world.frames(1);
    window->draw(world.s(), 1.0f);
    FrameInput in;
    EXPECT_TRUE(window->pump(in));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pump(in));
}

// The game's keys come as control events, held keys repeating nothing; Escape is the game's to answer (it goes back,
// pauses, or on the menu quits), not the window's.
TEST_F(WindowTest, TheGamesKeysComeAsControlEventsAndEscapeDoesNotQuit) {
    auto key = [](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_LEFT, 1);
    key(SDL_KEYDOWN, SDLK_a);  // not one of the game's
    key(SDL_KEYUP, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_KP_ENTER);
    FrameInput in;
    EXPECT_TRUE(window->pump(in));
    const std::vector<ControlEvent> expected{ControlEvent::keyDown(Key::Escape), ControlEvent::keyDown(Key::Left),
                                             ControlEvent::keyUp(Key::Left), ControlEvent::keyDown(Key::Enter)};
    EXPECT_EQ(in.controls, expected);
    EXPECT_TRUE(window->pump(in));
    EXPECT_TRUE(in.controls.empty());
}

TEST_F(WindowTest, ATapWithinOneFrameIsHeldForAFrameThenReleased) {
    FrameInput in;
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    // Both events are queued before the first pump, so press and release arrive in the same frame.
    push(SDL_MOUSEBUTTONUP, 100, 200);
    ASSERT_TRUE(window->pump(in));
    EXPECT_TRUE(in.pointer.pressedThisFrame);
    EXPECT_TRUE(in.pointer.held);
    // The release is held back until the next pump; otherwise the game would never see the button
    // held.
    EXPECT_FALSE(in.pointer.releasedThisFrame);
    EXPECT_EQ(in.pointer.position, (Vec2{100, 200}));
    ASSERT_EQ(in.touches.size(), 1u);  // the mouse counts as one touch

    ASSERT_TRUE(window->pump(in));
    EXPECT_FALSE(in.pointer.pressedThisFrame);
    EXPECT_FALSE(in.pointer.held);
    EXPECT_TRUE(in.pointer.releasedThisFrame);
    EXPECT_TRUE(in.touches.empty());

    ASSERT_TRUE(window->pump(in));
    EXPECT_FALSE(in.pointer.releasedThisFrame);
}

TEST_F(WindowTest, ADragIsHeldAndFollowed) {
    FrameInput in;
    push(SDL_MOUSEBUTTONDOWN, 270, 800);
    ASSERT_TRUE(window->pump(in));
    EXPECT_TRUE(in.pointer.pressedThisFrame);
    push(SDL_MOUSEMOTION, 250, 900);
    ASSERT_TRUE(window->pump(in));
    EXPECT_TRUE(in.pointer.held);
    EXPECT_FALSE(in.pointer.pressedThisFrame);
    EXPECT_EQ(in.pointer.position, (Vec2{250, 900}));
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].position, (Vec2{250, 900}));
    push(SDL_MOUSEBUTTONUP, 250, 900);
    ASSERT_TRUE(window->pump(in));
    // The press was reported in an earlier frame, so this release needs no delay.
    EXPECT_TRUE(in.pointer.releasedThisFrame);
    EXPECT_FALSE(in.pointer.held);
}

}  // namespace
}  // namespace lv
