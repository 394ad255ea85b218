// A window on Mesa's software GL under X draws a small change straight into its back buffer and puts only that
// part on screen: what the screen then shows is what a whole frame would show. These need an X display with
// Mesa's GL: ctest runs them under Xvfb (Window.InPlaceUnderXvfb), with LV_X11_TESTS set.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/GameSession.h"
#include "platform/Camera.h"
#include "platform/Drawables.h"
#include "platform/Widgets.h"
#include "platform/sdl/Window.h"
// Last: Xlib's macros (None, Bool, Status) would change the names of everything included after it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lv {
namespace {

using Drawn = sdl::Window::Drawn;

constexpr int W = 270, H = 480;

// What the X server shows of the window's view (read back with XGetImage, from the Xlib that SDL loaded).
sdl::RgbaImage onScreen(const sdl::Window& window) {
    using CurrentDisplay = Display* (*)();
    using CurrentDrawable = ::Window (*)();
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    using Finish = void (*)();
    using Sync = int (*)(Display*, Bool);
    static void* xlib = SDL_LoadObject("libX11.so.6");
    const auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    const auto getImage = xlib ? reinterpret_cast<GetImage>(SDL_LoadFunction(xlib, "XGetImage")) : nullptr;
    const auto sync = xlib ? reinterpret_cast<Sync>(SDL_LoadFunction(xlib, "XSync")) : nullptr;
    sdl::RgbaImage img;
    if (!display || !drawable || !finish || !getImage || !sync || !display()) return img;
    finish();
    sync(display(), False);
    const sdl::ViewRect v = window.layout().view;
    XImage* x =
        getImage(display(), drawable(), v.x, v.y, static_cast<unsigned>(v.w), static_cast<unsigned>(v.h), AllPlanes, ZPixmap);
    if (!x) return img;
    img.width = v.w;
    img.height = v.h;
    img.pixels.resize(static_cast<std::size_t>(v.w) * v.h * 4);
    for (int y = 0; y < v.h; ++y)
        for (int px = 0; px < v.w; ++px) {
            const unsigned long p = XGetPixel(x, px, y);  // 0xRRGGBB on a 24-bit TrueColor screen
            std::uint8_t* d = &img.pixels[(static_cast<std::size_t>(y) * v.w + px) * 4];
            d[0] = static_cast<std::uint8_t>(p >> 16);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p);
            d[3] = 255;
        }
    XDestroyImage(x);
    return img;
}

int differing(const sdl::RgbaImage& a, const sdl::RgbaImage& b) {
    if (a.width != b.width || a.height != b.height || a.width == 0) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

struct InPlaceWindow : ::testing::Test {
    std::unique_ptr<sdl::Window> window;

    void SetUp() override {
        if (!std::getenv("LV_X11_TESTS")) GTEST_SKIP() << "needs an X display: run by the test Window.InPlaceUnderXvfb";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        sdl::WindowOptions o;
        o.width = W;
        o.height = H;
        std::string err;
        window = sdl::Window::open(o, &err);
        ASSERT_TRUE(window) << err;
        ASSERT_TRUE(window->drawsInPlace()) << "Mesa's software GL on X puts parts of its back buffer on screen";
    }
    void pump() {
        FrameInput in;
        window->pump(in);
    }
    // One frame of the world, drawn as the window draws it.
    Drawn step(test::TestWorld& world) {
        world.frames(1);
        pump();
        return window->draw(world.s(), 1.0f);
    }
    // What the window draws whole, now, after something happened to it (any window event).
    sdl::RgbaImage drawnWhole(Scene& scene) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&e);
        pump();
        EXPECT_EQ(window->draw(scene, 1.0f), Drawn::Whole);
        return onScreen(*window);
    }
};

TEST_F(InPlaceWindow, ChangesInSeveralPlacesAreShownAsAWholeFrameWouldShowThem) {
    test::TestWorld world;
    SpriteRenderer* ball = nullptr;
    SpriteRenderer* gem = nullptr;
    Label* score = nullptr;
    world.load([&](Scene& s) {
        auto& cam = s.create("Camera");
        cam.add<Camera>().orthographicSize = 5;
        cam.setPosition(Vec3{0, 0, -10});
        auto& b = s.create("Ball");
        b.setPosition(Vec2{-1, 1});
        ball = &b.add<SpriteRenderer>();
        ball->shape = SpriteShape::Circle;
        ball->size = {0.5f, 0.5f};
        ball->colour = {1.0f, 0.3f, 0.6f, 1.0f};
        b.add<Light2D>().radius = 0.8f;
        gem = &s.create("Gem").add<SpriteRenderer>();
        gem->shape = SpriteShape::Box;
        gem->size = {0.4f, 0.4f};
        gem->colour = {1.0f, 0.9f, 0.2f, 1.0f};
        gem->object().setPosition(Vec2{2, -3});
        score = &s.create("Score").add<Label>();
        score->text = "12";
        score->fontSize = 40;
        score->rect.anchor = {0.5f, 0.0f};
        score->rect.position = {0, 80};
        score->rect.size = {300, 80};
    });
    auto frame = [&] { return step(world); };
    frame();
    EXPECT_EQ(frame(), Drawn::Nothing);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the ball moves",
         [&] {
             ball->object().setPosition(Vec2{-0.9f, 1.1f});
         }},
        {"the score counts", [&] { score->text = "13"; }},
        {"the ball, the gem and the score change at once, far apart",
         [&] {
             ball->colour = {0.3f, 1.0f, 0.4f, 1.0f};
             gem->colour = {1.0f, 0.5f, 0.2f, 1.0f};
             score->text = "14";
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(frame(), Drawn::Part) << what;
        const sdl::RgbaImage shown = onScreen(*window);
        EXPECT_EQ(differing(shown, drawnWhole(world.s())), 0) << what;
        EXPECT_EQ(frame(), Drawn::Nothing) << what << ", then nothing";
    }
}

// A line of text pulsing over glows in the same place frame after frame (the end panel's "Tap anywhere"): what
// lies under it is drawn once and put back each frame, and the screen still shows what a whole frame would,
// as the glows under it change now and then and the line moves.
TEST_F(InPlaceWindow, AnAreaChangingInOnePlaceIsShownAsAWholeFrameWouldShowIt) {
    test::TestWorld world;
    SpriteRenderer* ball = nullptr;
    Label* line = nullptr;
    world.load([&](Scene& s) {
        auto& cam = s.create("Camera");
        cam.add<Camera>().orthographicSize = 5;
        cam.setPosition(Vec3{0, 0, -10});
        auto& b = s.create("Ball");
        b.setPosition(Vec2{0.3f, -3.2f});
        ball = &b.add<SpriteRenderer>();
        ball->shape = SpriteShape::Circle;
        ball->size = {0.6f, 0.6f};
        ball->colour = {0.2f, 0.9f, 1.0f, 1.0f};
        b.add<Light2D>().radius = 1.2f;
        auto& dim = s.create("Dim").add<Image>();
        dim.picture = SpriteShape::Box;
        dim.rect.size = kCanvasSize;
        dim.colour = {0.0f, 0.0f, 0.05f, 0.6f};
        dim.sortingOrder = -1;
        line = &s.create("Line").add<Label>();
        line->text = "Tap anywhere to play again";
        line->fontSize = 24;
        line->rect.anchor = {0.5f, 0.14f};
        line->rect.size = {460, 40};
    });
    auto frame = [&] { return step(world); };
    frame();
    EXPECT_EQ(frame(), Drawn::Nothing);
    for (int i = 1; i <= 40; ++i) {
        line->colour.a = 0.35f + 0.65f * std::fabs(std::sin(0.15f * static_cast<float>(i)));
        if (i == 17) ball->colour = {1.0f, 0.4f, 0.7f, 1.0f};  // under the line
        if (i == 29) line->rect.position = {0.0f, 6.0f};       // the line itself moves
        EXPECT_EQ(frame(), Drawn::Part) << "frame " << i;
        // A whole frame puts what the window keeps aside: the frames after it make it again, then use it.
        if (i % 6 == 0 || i == 18 || i == 30) {
            const sdl::RgbaImage shown = onScreen(*window);
            EXPECT_EQ(differing(shown, drawnWhole(world.s())), 0) << "frame " << i;
        }
    }
}

// The real menu: the hint's finger and the stars' twinkle are drawn in parts, and the screen shows at every frame
// what a whole frame would.
TEST_F(InPlaceWindow, TheMenuIsShownAsAWholeFrameWouldShowIt) {
    GameSession session(SessionConfig{.inMemoryStore = true, .seed = 3}, Settings{});
    int parts = 0;
    for (int i = 0; i < 60; ++i) {
        session.frame({}, 1.0f / 30.0f);
        pump();
        if (window->draw(session.scene(), 1.0f) != Drawn::Part) continue;
        ++parts;
        const sdl::RgbaImage shown = onScreen(*window);
        EXPECT_EQ(differing(shown, drawnWhole(session.scene())), 0) << "frame " << i;
    }
    EXPECT_GT(parts, 10);
}

}  // namespace
}  // namespace lv
