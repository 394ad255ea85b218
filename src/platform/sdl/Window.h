// The game's window on the desktop, screenshots without a display, and drawing into memory. The
// application includes only this header (and AudioOutput.h); SDL stays inside src/platform/sdl.
#pragma once
#include <memory>
#include <string>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ViewFit.h"

namespace lv {
class Scene;
}

namespace lv::sdl {

// The window's stars twinkle in steps of this many seconds (see SceneRenderer::setTwinkleStep).
constexpr double kWindowTwinkleStep = 0.25;

struct WindowOptions {
    int width = 540, height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool fpsOverlay = false;
    std::string title = "Lumivax";
};

// A portrait window: the 9:16 game view letterboxed inside it at any size, sharp on HiDPI screens.
// F11 switches full screen, F3 the frame-time overlay; closing the window quits. The game's keys and the pads
// come as control events (Escape among them: the game decides when it quits).
class Window {
public:
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    // Looks up what a window will need that does not need one (the label fonts), on any thread: a start-up does it
    // while the window opens.
    static void lookUpAhead();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads this frame's events into `out`: mouse button 1 is the primary pointer and one touch; fingers
    // are touches (the first one also drives the pointer). Positions are pixels of the game view, origin
    // top-left. A press and release within one frame are spread over two frames, so no tap is lost.
    // Returns false when the player quits.
    bool pump(FrameInput& out);
    // Whether the game may end itself (a web page is closed by the browser, never by the game).
    static bool quitAllowed();
    // The game view's size in pixels (inside the letterbox, where there is one).
    Vec2 viewSize() const;
    // The window's size in pixels (more than its size in points on a HiDPI screen).
    Vec2 drawableSize() const;
    // What the screen's notch, corners and home bar cover of the drawable, in its pixels (none on a desktop).
    ScreenInsets safeArea() const;
    // Whether a banner shows: the view then leaves it room at the bottom of the window, above the home bar's
    // `bottomInset` pixels (see layoutFrame), and the shape the view keeps (width over height; 0: the window's own).
    void setBanner(bool shown, float viewAspect = 0.0f, int bottomInset = 0);
    FrameLayout layout() const;
    // How much of a frame was drawn. Every frame is traced first: one that would put on screen what is already
    // there is not drawn at all (a still screen costs no drawing); one that changes a small part of the view has
    // only that part drawn again, into a kept picture of the view that is then put on screen.
    enum class Drawn { Nothing, Part, Whole };
    // Draws the scene's drawable model and widgets, then presents (unless nothing changed).
    Drawn draw(Scene& scene, float alpha);
    // The game view as the window shows it after the last draw, on the software renderer (the one SDL's
    // display-less drivers use; a hardware renderer does not keep what it presented).
    RgbaImage picture() const;
    // True where the back buffer is put on screen in parts (Mesa's software GL on X): it always holds the last
    // frame, and a small change is drawn straight into it rather than into a kept picture of the view.
    bool drawsInPlace() const;
    // False while the window is hidden or minimised (or the page hidden): the game then steps and draws nothing.
    bool shown() const;
    // Paces the frames by the display: waits (for input, or until the next display frame is due) when the
    // present did not already wait for the display; while the window is hidden, waits for an event. Returns at
    // once in the browser, which calls each frame when the display wants one.
    void waitForNextFrame();
    // Real time in seconds since the window opened.
    double seconds() const;
    bool isFullscreen() const;
    const RenderStats& stats() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// True when SDL's video driver shows nothing ("offscreen", "dummy") and `requested` (SDL_VIDEODRIVER: null, one
// driver or a comma-separated list) did not ask for it: SDL falls back to such a driver when there is no display.
bool invisibleDriverUnasked(const char* driver, const char* requested);
// True when SDL's Wayland driver could find a compositor's socket: WAYLAND_DISPLAY an absolute path, or a runtime
// directory (XDG_RUNTIME_DIR) to look its name up in.
bool waylandReachable(const char* waylandDisplay, const char* runtimeDir);

// Whether the scene's simulated ad network shows a banner now.
bool bannerShown(const Scene& scene);

// Draws with the software renderer into a picture in memory. Needs no display: screenshots, tests and
// benchmarks use it.
class OffscreenView {
public:
    static std::unique_ptr<OffscreenView> create(int width, int height, std::string* error);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    void draw(Scene& scene, float alpha);
    // Draws as a window of this picture's size would: the view letterboxed in the window's bars.
    void drawAsWindow(Scene& scene, float alpha);
    RgbaImage pixels() const;
    // The far stars' twinkle in steps, as the window has it (SceneRenderer::setTwinkleStep); smooth by default.
    void setTwinkleStep(double seconds);
    int width() const;
    int height() const;
    const RenderStats& stats() const;

private:
    struct Impl;
    explicit OffscreenView(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Renders the scene with the software renderer onto a w x h picture and writes it as a PNG.
bool saveScreenshot(Scene& scene, float alpha, int width, int height, const std::string& pngPath, std::string* error);
// The same as a window of w x h would show it: the view where the window puts it, the bars around it.
bool saveWindowScreenshot(Scene& scene, float alpha, int width, int height, const std::string& pngPath, std::string* error);

}  // namespace lv::sdl
