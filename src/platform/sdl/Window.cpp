// The desktop window (events, letterboxed view, full screen, frame overlay) and the off-screen view that
// screenshots, tests and benchmarks draw into.
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Scene.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/BackBufferPresent.h"
#include "platform/sdl/DrawCalls.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/LabelFonts.h"
#include "platform/sdl/PixelOffsets.h"
#include "platform/sdl/Underlay.h"
#include "platform/sdl/ViewFit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lv::sdl {

namespace {
#ifdef __EMSCRIPTEN__
// A web page is closed by the browser, never by the game: a stopped loop would only leave a dead picture, and
// everything the game keeps is on its file after every write anyway.
constexpr bool kCanQuit = false;
// The browser paces the frames itself (one per animation frame); SDL's vsync there only warns, before the loop runs.
constexpr bool kRendererSyncs = false;
// A page draws a changed frame whole, straight to its canvas: every switch to and from a kept picture makes
// WebGL wait for the GPU to finish (SDL checks the framebuffer there), which costs a phone's main thread more
// than drawing the frame again. A frame with nothing changed is still not drawn: the canvas keeps it.
constexpr bool kKeepsPicture = false;
#else
constexpr bool kCanQuit = true;
constexpr bool kRendererSyncs = true;
constexpr bool kKeepsPicture = true;
#endif
}  // namespace

namespace {
// The shape the scene's view has now (its screen is the view): a picture of it keeps that shape.
float viewAspectOf(const Scene& scene) {
    const Vec2 screen = scene.input().screenSize();
    return screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : 0.0f;
}
}  // namespace

bool bannerShown(const Scene& scene) {
    const auto* ads = SimulatedAdNetwork::of(scene.services().ads);
    return ads && ads->screen().banner;
}

namespace {
// What a window shows: the bars, the view where the window fits it (drawn, or the kept picture of it), and the
// banner below the view.
void drawFramed(SDL_Renderer* renderer, SceneRenderer& sceneRenderer, Scene& scene, float alpha, const FrameLayout& layout,
                SDL_Texture* keptView = nullptr) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 2, 2, 6, 255);  // the bars beside the view
    SDL_RenderClear(renderer);
    const ViewRect& v = layout.view;
    if (v.w <= 0 || v.h <= 0) return;
    SDL_Rect viewport{v.x, v.y, v.w, v.h};
    if (keptView) SDL_RenderCopy(renderer, keptView, nullptr, &viewport);
    SDL_RenderSetViewport(renderer, &viewport);
    if (!keptView) sceneRenderer.draw(scene, alpha, v.w, v.h);
    if (!layout.hasBanner()) return;
    const ViewRect& b = layout.banner;
    SDL_Rect strip{b.x, b.y, b.w, b.h};
    SDL_RenderSetViewport(renderer, &strip);
    sceneRenderer.drawBanner(scene, b.w, b.h);
    SDL_RenderSetViewport(renderer, &viewport);
}
}  // namespace

// ---- window ---------------------------------------------------------------------------------------------

struct Window::Impl {
    Gamepads pads;  // opened after the video: SDL's controller events need its event loop
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Draws through the renderer above, so it must be destroyed before it.
    std::unique_ptr<SceneRenderer> scene;
    WindowOptions options;
    bool overlay = false;
    // The performance counter at opening; now() counts from here.
    Uint64 start = 0;

    // Pointer and fingers, carried from frame to frame.
    Vec2 pointer;
    bool held = false;
    bool fromTouch = false;    // the pointer is SDL's copy of the first finger
    bool releaseNext = false;  // a press and release in one frame: the release waits a frame
    struct Finger {
        int id;
        Vec2 position;
        bool liftNext;
    };
    // Keyed by SDL's own finger ids; the game sees the small numbers kept in Finger instead.
    std::map<SDL_FingerID, Finger> fingers;
    int nextFingerId = 1;  // 0 is the mouse

    // Frame timing for the overlay.
    double lastDraw = 0.0;
    // A running average of the time between draws; 0 means nothing has been measured yet.
    double smoothedMs = 0.0;
    // The average as last copied for display, and below it when that was done.
    double shownMs = 0.0;
    double shownAt = 0.0;

    // Still frames, the picture kept of the last frame, and pacing.
    bool hidden = false;
    bool mustDraw = true;    // the window was uncovered, resized or shown again: what it shows is gone
    bool presented = false;  // a frame has been put on screen
    std::uint64_t shownNotes = 0;
    std::vector<DrawCalls::Drawn> shown;  // the draws of what is on screen
    SDL_Texture* kept = nullptr;          // the last frame's picture, when `keptValid`
    bool keptValid = false;
    bool lastBig = false;   // the last frame changed all over
    bool software = false;  // SDL's software renderer
    // Where the back buffer is put on screen in parts: it then always holds the last frame, and no picture is kept.
    std::unique_ptr<BackBufferPresent> inPlace;
    std::unique_ptr<Underlay> underlay;  // drawing in place: what lies under an area that keeps changing
    double framePeriod = 1.0 / 60.0;
    double frameDue = 0.0;

    ~Impl() {
        scene.reset();
        underlay.reset();
        inPlace.reset();
        if (kept) SDL_DestroyTexture(kept);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool banner = false;      // a banner shows: the layout leaves it room below the view
    float viewAspect = 0.0f;  // the shape the view keeps, 0: the window's own
    int homeBar = 0;          // the pixels below the banner
    ViewRect viewTold;        // the view as the page was last told of it

    FrameLayout layout() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return layoutFrame(w, h, banner, viewAspect, homeBar);
    }
    ViewRect view() const { return layout().view; }

    // The window's size in points and its drawable's in pixels: what turns a window position into the view's.
    std::pair<Vec2, Vec2> windowAndDrawable() const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &dw, &dh);
        return {{static_cast<float>(ww), static_cast<float>(wh)}, {static_cast<float>(dw), static_cast<float>(dh)}};
    }
    Vec2 toView(float windowX, float windowY) const {
        const auto [windowSize, drawableSize] = windowAndDrawable();
        return windowToView({windowX, windowY}, windowSize, drawableSize, view());
    }
    bool onView(float windowX, float windowY) const {
        const auto [windowSize, drawableSize] = windowAndDrawable();
        return windowPointInView({windowX, windowY}, windowSize, drawableSize, view());
    }

    double now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency(); }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Window::~Window() = default;

bool Window::quitAllowed() {
    return kCanQuit;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
#ifndef __EMSCRIPTEN__
    // Asking fontconfig for the label fonts reads its whole configuration: that goes on while SDL opens the
    // window, and the thread is joined on the way out (the renderer's text waits for the answer anyway).
    std::jthread fonts([] { labelFonts(); });
#endif
#if defined(__GLIBC__)
    // Mesa's software rasteriser takes a few MiB from the heap at every flush and gives them back: glibc would
    // hand them to the system each time and fault them in again at the next frame (a third of a small redraw's
    // cost). Freed memory at the heap's top is kept instead, up to this much.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    const bool vsync = options.vsync && kRendererSyncs;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, vsync ? "1" : "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // Fingers already arrive as fingers; a mouse should not pretend to be one as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // What the user asked for (SDL_VIDEODRIVER), before the game narrows SDL's choice below.
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string requested = hint ? hint : "";
    // Wayland's client library complains on stderr ("XDG_RUNTIME_DIR is invalid") when it has no runtime directory
    // to find a compositor in, before the game can say what is wrong: where it cannot connect it is not tried.
#ifndef __EMSCRIPTEN__
    const bool narrowed = requested.empty() && !waylandReachable(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
#else
    const bool narrowed = false;  // a page has one driver, its canvas
#endif
    if (narrowed) {
        std::string others;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            if (const char* name = SDL_GetVideoDriver(i); SDL_strcasecmp(name, "wayland") != 0)
                others += (others.empty() ? "" : ",") + std::string(name);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (narrowed) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the narrowing was for this start only
    if (!started) return fail(std::string("video: ") + SDL_GetError());
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->overlay = options.fpsOverlay;
    impl->start = SDL_GetPerformanceCounter();
    // Without a display SDL quietly falls back to a driver that shows nothing: a game nobody sees, that never ends.
    if (const char* driver = SDL_GetCurrentVideoDriver(); invisibleDriverUnasked(driver, requested.c_str()))
        return fail(std::string("there is no display: SDL could only start its '") + driver +
                    "' video driver, whose window nobody would see");

#ifdef __EMSCRIPTEN__
    // The renderer draws in two dimensions: a WebGL canvas without depth or stencil buffers (at a phone's density
    // they are as large as the screen) is made sooner and weighs less.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#endif
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(90, options.width), std::max(160, options.height), flags);
    if (!impl->window) return fail(std::string("window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(impl->window, 180, 320);

    Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail(std::string("renderer: ") + SDL_GetError());

    SDL_RendererInfo info{};
    impl->software = SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    impl->inPlace = BackBufferPresent::find(impl->renderer);
    if (impl->inPlace) impl->underlay = std::make_unique<Underlay>(impl->renderer);
    std::string why;
    impl->scene = SceneRenderer::create(impl->renderer, &why);
    if (!impl->scene) return fail(why);
    if (!why.empty()) std::fprintf(stderr, "lumivax: %s\n", why.c_str());
    // Stars that twinkle in quarter-second steps still twinkle to the eye, and the whole view of a still menu is
    // drawn four times a second rather than every display frame.
    impl->scene->setTwinkleStep(kWindowTwinkleStep);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0) impl->framePeriod = 1.0 / mode.refresh_rate;
    impl->frameDue = impl->now();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::lookUpAhead() {
    labelFonts();
}

bool waylandReachable(const char* waylandDisplay, const char* runtimeDir) {
    const auto set = [](const char* v) { return v && *v; };
    // An absolute socket path needs no runtime directory; every other name is looked up in it.
    return set(runtimeDir) || (set(waylandDisplay) && waylandDisplay[0] == '/');
}

// True only for a driver that shows nothing and was not named in the request. A null driver counts
// as false.
bool invisibleDriverUnasked(const char* driver, const char* requested) {
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return false;
    // SDL_VIDEODRIVER may name several drivers to try, separated by commas.
    const std::string_view wanted = driver;
    // Walks the list name by name. For the driver "dummy" and the list "x11,dummy", "x11" differs
    // in length, the rest becomes "dummy", and the match returns false.
    std::string_view list = requested ? requested : "";
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        // A name here is a slice with no terminator, so the lengths are compared first; otherwise
        // a mere beginning could match.
        if (name.size() == wanted.size() && SDL_strncasecmp(name.data(), driver, name.size()) == 0) return false;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

bool Window::pump(FrameInput& out) {
    Impl& w = *impl_;
    bool quit = false;
    bool pressed = false, released = false;
    std::vector<ControlEvent> controls;
    if (w.releaseNext) {
        w.releaseNext = false;
        w.held = false;
        released = true;
    }
    for (auto it = w.fingers.begin(); it != w.fingers.end();) it = it->second.liftNext ? w.fingers.erase(it) : std::next(it);

    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = kCanQuit;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                w.mustDraw = true;
                w.keptValid = false;
                break;
            case SDL_WINDOWEVENT:
                // Whatever happened to the window, what it shows may be gone: the next frame is drawn.
                w.mustDraw = true;
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED) w.hidden = true;
                if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    w.hidden = false;
                break;
            case SDL_KEYDOWN:
                w.pads.handle(e, controls);
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    const bool full = isFullscreen();
                    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                if (e.key.keysym.sym == SDLK_F3) w.overlay = !w.overlay;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (!w.held && !w.onView(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) break;
                w.pointer = w.toView(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (!w.held) {
                    w.held = true;
                    pressed = true;
                    w.releaseNext = false;
                }
                w.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                w.pointer = w.toView(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (w.held) {
                    if (pressed) {
                        w.releaseNext = true;  // it was pressed this frame: let the game see it held once
                    } else {
                        w.held = false;
                        released = true;
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                w.pointer = w.toView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                const Vec2 p = w.toView(e.tfinger.x * ww, e.tfinger.y * wh);
                auto it = w.fingers.find(e.tfinger.fingerId);
                // A finger that comes down off the view is not the game's, for as long as it stays down.
                if (it == w.fingers.end() && !w.onView(e.tfinger.x * ww, e.tfinger.y * wh)) break;
                if (it == w.fingers.end())
                    it = w.fingers.emplace(e.tfinger.fingerId, Impl::Finger{w.nextFingerId++, p, false}).first;
                it->second.position = p;
                it->second.liftNext = false;
                break;
            }
            case SDL_FINGERUP: {
                auto it = w.fingers.find(e.tfinger.fingerId);
                if (it != w.fingers.end()) it->second.liftNext = true;  // seen this frame, gone the next
                break;
            }
            default:
                // Key releases and the pads' comings, goings, buttons and sticks.
                w.pads.handle(e, controls);
                break;
        }
    }
    w.pads.endFrame(controls);

    out = FrameInput{};
    out.controls = std::move(controls);
    out.pointer.position = w.pointer;
    out.pointer.held = w.held;
    out.pointer.pressedThisFrame = pressed;
    out.pointer.releasedThisFrame = released;
    if (w.held && !w.fromTouch) out.touches.push_back(Touch{0, w.pointer});
    for (const auto& [id, f] : w.fingers) out.touches.push_back(Touch{f.id, f.position});
    if (w.fingers.empty()) w.nextFingerId = 1;
    return !quit;
}

Vec2 Window::viewSize() const {
    const ViewRect v = impl_->view();
    return {static_cast<float>(v.w), static_cast<float>(v.h)};
}

namespace {

// The smallest rectangle holding both (an empty one holds nothing).
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

// Unites the areas that overlap until none does.
void mergeOverlapping(std::vector<SDL_Rect>& areas) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                if (overlap(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    j = i;  // what grew may now reach the ones before
                }
    }
}

// More separate areas than this are drawn as the one rectangle holding them all.
constexpr std::size_t kMaxAreas = 96;

// Where two frames' draws differ, as areas that do not overlap: none when they are alike, null when they differ in
// their order or in what every pixel depends on. The far stars' twinkle changes dozens of specks all over the
// view: each is an area of its own, so their few pixels are drawn again rather than the whole view.
std::optional<std::vector<SDL_Rect>> changedAreas(const std::vector<DrawCalls::Drawn>& before,
                                                  const std::vector<DrawCalls::Drawn>& now, bool softwareCuts) {
    if (before.size() != now.size()) return std::nullopt;
    // What a later draw, alike in both frames, paints over (a screen's opaque backdrop) shows nothing of what
    // changed below it: the world's glows pulsing behind the shop change no pixel.
    std::vector<std::size_t> hiders;
    for (std::size_t j = 0; j < now.size(); ++j)
        if (now[j].hides.w > 0 && now[j].hides.h > 0 && before[j].print == now[j].print) hiders.push_back(j);
    auto hidden = [&](std::size_t i, const SDL_Rect& b) {
        for (auto j = std::upper_bound(hiders.begin(), hiders.end(), i); j != hiders.end(); ++j) {
            const SDL_Rect& h = now[*j].hides;
            if (b.x >= h.x && b.y >= h.y && b.x + b.w <= h.x + h.w && b.y + b.h <= h.y + h.h) return true;
        }
        return false;
    };
    std::vector<SDL_Rect> areas;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (before[i].print == now[i].print) continue;
        for (const SDL_Rect& b : {before[i].bounds, now[i].bounds})
            if (b.w > 0 && b.h > 0 && !hidden(i, b)) areas.push_back(b);
    }
    mergeOverlapping(areas);
    if (areas.size() > kMaxAreas) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& a : areas) all = unite(all, a);
        areas = {all};
    }
    if (areas.empty() || !softwareCuts) return areas;
    // The software renderer rescales what is left of a cut copy, so it samples it a little differently: there a
    // draw that would come out differently cut is drawn whole, its area growing to hold it, until every area holds
    // every such draw it touches. (A graphics card cuts fragments after sampling: any cut comes out exact.)
    for (bool grew = true; grew;) {
        grew = false;
        for (SDL_Rect& area : areas)
            for (const DrawCalls::Drawn& d : now) {
                if (d.sameWhenCut || d.bounds.w <= 0 || d.bounds.h <= 0 || !overlap(area, d.bounds)) continue;
                const SDL_Rect with = unite(area, d.bounds);
                if (with.x != area.x || with.y != area.y || with.w != area.w || with.h != area.h) {
                    area = with;
                    grew = true;
                }
            }
        if (grew) mergeOverlapping(areas);
    }
    return areas;
}

// The first of the frame's draws that changed in `area`, or none.
std::optional<std::size_t> firstChangedIn(const SDL_Rect& area, const std::vector<DrawCalls::Drawn>& before,
                                          const std::vector<DrawCalls::Drawn>& now) {
    for (std::size_t i = 0; i < now.size(); ++i)
        if (before[i].print != now[i].print && (overlap(area, before[i].bounds) || overlap(area, now[i].bounds))) return i;
    return std::nullopt;
}

// The pixels the areas cover (they do not overlap).
double coveredPixels(const std::vector<SDL_Rect>& areas) {
    double n = 0.0;
    for (const SDL_Rect& a : areas) n += static_cast<double>(a.w) * a.h;
    return n;
}

// Past this share of the view, a changed area is drawn as a whole frame straight to the window.
constexpr double kKeptShare = 0.5;

}  // namespace

Window::Drawn Window::draw(Scene& scene, float alpha) {
    Impl& w = *impl_;
    const FrameLayout layout = w.layout();
    const ViewRect& v = layout.view;
#ifdef __EMSCRIPTEN__
    // Where the view stands on the canvas, for the page (and its test) to read: Module.lvView, canvas pixels.
    if (v != w.viewTold) {
        EM_ASM({ Module.lvView = Array.of($0, $1, $2, $3); }, v.x, v.y, v.w, v.h);
        w.viewTold = v;
    }
#endif
    // The number changes four times a second: readable, and the text cache is not churned.
    const double t = w.now();
    if (w.overlay && t - w.shownAt > 0.25) {
        w.shownMs = w.smoothedMs;
        w.shownAt = t;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps", w.shownMs, w.shownMs > 0 ? 1000.0 / w.shownMs : 0.0);
    auto overlay = [&] {
        if (w.overlay) w.scene->drawOverlay(line, v.w, v.h);
    };
    auto shownNow = [&](Drawn drawn) {
        // The benchmarks time a start-up to its first frame on screen: told on stderr when asked for.
        if (!w.presented && std::getenv("LV_FIRST_PRESENT")) std::fputs("first present\n", stderr);
        w.presented = true;
        w.mustDraw = false;
        if (w.lastDraw > 0.0) {
            const double ms = (t - w.lastDraw) * 1000.0;
            w.smoothedMs = w.smoothedMs <= 0.0 ? ms : w.smoothedMs * 0.9 + ms * 0.1;
        }
        w.lastDraw = t;
        return drawn;
    };
    auto present = [&](Drawn drawn) {
        SDL_RenderPresent(w.renderer);
        return shownNow(drawn);
    };
    if (v.w <= 0 || v.h <= 0) {
        drawFramed(w.renderer, *w.scene, scene, alpha, layout);
        return present(Drawn::Whole);
    }

    // Each frame is traced first. Nothing changed: nothing is drawn. A small part of the view changed: only that
    // part of the kept picture of the view is drawn again, then the picture is put in the window. Most of it
    // changed: the frame is drawn straight to the window. The banner and where the view and the banner sit are
    // part of what every pixel depends on.
    w.scene->trace(scene, alpha, v.w, v.h);
    overlay();
    const DrawCalls& traced = w.scene->calls();
    std::vector<DrawCalls::Drawn> drawnNow = traced.drawn();
    std::uint64_t notes = traced.notesPrint();
    for (const int n : {v.x, v.y, v.w, v.h, layout.banner.x, layout.banner.y, layout.banner.w, layout.banner.h})
        notes = (notes ^ static_cast<std::uint32_t>(n)) * 0x100000001b3ull;
    if (layout.hasBanner()) notes ^= w.scene->traceBanner(scene, layout.banner.w, layout.banner.h);
    const std::optional<std::vector<SDL_Rect>> changed =
        notes == w.shownNotes ? changedAreas(w.shown, drawnNow, w.software) : std::nullopt;
    if (!w.mustDraw && changed && changed->empty()) return Drawn::Nothing;
    const bool smallChange = changed && coveredPixels(*changed) <= kKeptShare * v.w * v.h;
    if (w.inPlace) {
        // One area changing in the same place frame after frame (a pulsing line): what lies under its changing
        // draws is kept in a picture, put back each frame, and only the draws from the changing one on are made.
        const std::optional<std::size_t> below = !w.mustDraw && smallChange && changed->size() == 1
                                                     ? firstChangedIn(changed->front(), w.shown, drawnNow)
                                                     : std::nullopt;
        w.shown = std::move(drawnNow);
        w.shownNotes = notes;
        if (!below) w.underlay->forget();
        if (!w.mustDraw && smallChange) {
            // The back buffer holds the last frame: the changed areas are drawn again there, cut to themselves, and
            // only they are put on screen (as the one rectangle holding them: each put costs the rasteriser a flush,
            // whatever its size).
            const SDL_Rect viewport{v.x, v.y, v.w, v.h};
            SDL_RenderSetViewport(w.renderer, &viewport);
            const bool putBack = below && w.underlay->putBack(changed->front(), *below, viewport, [&] {
                w.scene->cutTo(*changed);
                w.scene->onlyDraws(0, *below);
                w.scene->draw(scene, alpha, v.w, v.h);
            });
            w.scene->cutTo(*changed);
            w.scene->onlyDraws(putBack ? *below : 0, std::numeric_limits<std::size_t>::max());
            w.scene->draw(scene, alpha, v.w, v.h);
            overlay();
            w.scene->onlyDraws(0, std::numeric_limits<std::size_t>::max());
            w.scene->cutTo({});
            SDL_Rect all{0, 0, 0, 0};
            for (const SDL_Rect& a : *changed) all = unite(all, a);
            w.inPlace->put({v.x + all.x, v.y + all.y, all.w, all.h});
            return shownNow(Drawn::Part);
        }
        drawFramed(w.renderer, *w.scene, scene, alpha, layout);
        overlay();
        const Vec2 size = drawableSize();
        w.inPlace->put({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
        return shownNow(Drawn::Whole);
    }
    const bool keptFits = w.kept && [&] {
        int tw = 0, th = 0;
        SDL_QueryTexture(w.kept, nullptr, nullptr, &tw, &th);
        return tw == v.w && th == v.h;
    }();
    // While the kept picture is in use it stays in use for a frame that changes all over (the stars' twinkle);
    // frames that change all over one after another (a run being played) go straight to the window.
    const bool small = kKeepsPicture && (smallChange || (w.keptValid && keptFits && !w.lastBig));
    w.lastBig = !smallChange;
    if (small && !keptFits) {
        if (w.kept) SDL_DestroyTexture(w.kept);
        w.kept = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, v.w, v.h);
        w.keptValid = false;
        if (w.kept) SDL_SetTextureBlendMode(w.kept, SDL_BLENDMODE_NONE);
    }
    w.shown = std::move(drawnNow);
    w.shownNotes = notes;

    if (small && w.kept && SDL_SetRenderTarget(w.renderer, w.kept) == 0) {
        // Only the changed pixels are drawn again; every draw of the frame is cut to them, so they come out as
        // a whole frame would have them.
        Drawn drawn = Drawn::Whole;
        const bool whole = !w.keptValid || w.mustDraw || !changed;
        if (!whole) {
            w.scene->cutTo(*changed);
            drawn = Drawn::Part;
        }
        w.scene->draw(scene, alpha, v.w, v.h);
        overlay();
        w.scene->cutTo({});
        SDL_SetRenderTarget(w.renderer, nullptr);
        w.keptValid = true;
        drawFramed(w.renderer, *w.scene, scene, alpha, layout, w.kept);
        return present(drawn);
    }
    w.keptValid = false;
    drawFramed(w.renderer, *w.scene, scene, alpha, layout);
    overlay();
    return present(Drawn::Whole);
}

RgbaImage Window::picture() const {
    const Impl& w = *impl_;
    const ViewRect v = w.view();
    RgbaImage img;
    img.width = v.w;
    img.height = v.h;
    img.pixels.resize(pixelCount(v.w, v.h) * 4);
    SDL_RenderSetViewport(w.renderer, nullptr);
    const SDL_Rect area{v.x, v.y, v.w, v.h};
    if (SDL_RenderReadPixels(w.renderer, &area, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), v.w * 4) != 0) return {};
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // what a screen shows is opaque
    return img;
}

bool Window::drawsInPlace() const {
    return impl_->inPlace != nullptr;
}

bool Window::shown() const {
#ifdef __EMSCRIPTEN__
    // A phone held sideways shows the page's "turn your phone" screen over the game, which waits as if hidden.
    if (EM_ASM_INT({ return window.lvSideways && window.lvSideways() ? 1 : 0; }) != 0) return false;
#endif
    return !impl_->hidden;
}

void Window::waitForNextFrame() {
#ifndef __EMSCRIPTEN__
    Impl& w = *impl_;
    if (w.hidden) {
        // Nothing to draw until the window comes back: sleep until something happens to it.
        SDL_WaitEventTimeout(nullptr, 1000);
        w.frameDue = w.now();
        return;
    }
    // Half a frame is slept out whatever comes (a stream of pointer motion does not run frames faster than
    // that); in the other half a touch or a key starts the next frame at once.
    const double half = w.frameDue - w.framePeriod * 0.5;
    if (const double now = w.now(); now < half) SDL_Delay(static_cast<Uint32>((half - now) * 1000.0));
    if (const double now = w.now(); now < w.frameDue)
        SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>((w.frameDue - now) * 1000.0)));
    const double now = w.now();
    // Late (a long frame, a present that waited for the display): the next frame is due a period from now.
    w.frameDue = std::max(w.frameDue + w.framePeriod, now + w.framePeriod * 0.5);
#endif
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

ScreenInsets Window::safeArea() const {
#ifdef __EMSCRIPTEN__
    ScreenInsets in;
    in.top = static_cast<float>(EM_ASM_DOUBLE({ return Module.lvSafeArea ? Module.lvSafeArea()[0] : 0; }));
    in.right = static_cast<float>(EM_ASM_DOUBLE({ return Module.lvSafeArea ? Module.lvSafeArea()[1] : 0; }));
    in.bottom = static_cast<float>(EM_ASM_DOUBLE({ return Module.lvSafeArea ? Module.lvSafeArea()[2] : 0; }));
    in.left = static_cast<float>(EM_ASM_DOUBLE({ return Module.lvSafeArea ? Module.lvSafeArea()[3] : 0; }));
    return in;
#else
    return {};
#endif
}

void Window::setBanner(bool shown, float viewAspect, int bottomInset) {
    impl_->banner = shown;
    impl_->viewAspect = viewAspect;
    impl_->homeBar = bottomInset;
}

FrameLayout Window::layout() const {
    return impl_->layout();
}

double Window::seconds() const {
    return impl_->now();
}

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

const RenderStats& Window::stats() const {
    return impl_->scene->stats();
}

// ---- off-screen -----------------------------------------------------------------------------------------

struct OffscreenView::Impl {
    // The renderer draws straight into this surface, so it is freed last.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ~Impl() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenView::OffscreenView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenView::~OffscreenView() = default;

// Needs no window and takes no video subsystem, so unlike the window's Impl this one has none to
// give back.
std::unique_ptr<OffscreenView> OffscreenView::create(int width, int height, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<OffscreenView> {
        if (error) *error = why;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("empty picture size");
    auto impl = std::make_unique<Impl>();
    // pixels() unpacks this very format, so the two must change together.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) return fail(std::string("surface: ") + SDL_GetError());
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) return fail(std::string("software renderer: ") + SDL_GetError());
    std::string why;
    impl->scene = SceneRenderer::create(impl->renderer, &why);
    if (!impl->scene) return fail(why);
    // Written on success as well, so callers must judge by the returned pointer and not by the
    // message.
    if (error) *error = why;  // a font problem is reported but not fatal
    return std::unique_ptr<OffscreenView>(new OffscreenView(std::move(impl)));
}

void OffscreenView::draw(Scene& scene, float alpha) {
    SDL_RenderSetViewport(impl_->renderer, nullptr);  // the whole picture, whatever the last drawing left
    // No clear: the backdrop's opaque bands fill the whole view first.
    impl_->scene->draw(scene, alpha, impl_->surface->w, impl_->surface->h);
    SDL_RenderFlush(impl_->renderer);
}

void OffscreenView::drawAsWindow(Scene& scene, float alpha) {
    drawFramed(impl_->renderer, *impl_->scene, scene, alpha,
               layoutFrame(impl_->surface->w, impl_->surface->h, bannerShown(scene), viewAspectOf(scene)));
    SDL_RenderFlush(impl_->renderer);
}

// Returns a copy with tightly packed rows, so later draws do not change it.
RgbaImage OffscreenView::pixels() const {
    SDL_Surface* s = impl_->surface;
    RgbaImage img;
    img.width = s->w;
    img.height = s->h;
    img.pixels.resize(pixelCount(s->w, s->h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch, which may be more than width times 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + rowOffset(y, s->pitch));
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];  // ARGB8888
            std::uint8_t* d = &img.pixels[pixelIndex(x, y, s->w) * 4];
            // 0xFF102030 comes out as 0x10, 0x20, 0x30.
            d[0] = static_cast<std::uint8_t>(p >> 16);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p);
            d[3] = 255;  // the picture is what a screen shows: opaque
        }
    }
    SDL_UnlockSurface(s);
    return img;
}

void OffscreenView::setTwinkleStep(double seconds) {
    impl_->scene->setTwinkleStep(seconds);
}

int OffscreenView::width() const {
    return impl_->surface->w;
}
int OffscreenView::height() const {
    return impl_->surface->h;
}
const RenderStats& OffscreenView::stats() const {
    return impl_->scene->stats();
}

namespace {
bool savePicture(Scene& scene, float alpha, int width, int height, bool asWindow, const std::string& pngPath,
                 std::string* error) {
    std::string why;
    auto view = OffscreenView::create(width, height, &why);
    if (!view) {
        if (error) *error = why;
        return false;
    }
    if (asWindow)
        view->drawAsWindow(scene, alpha);
    else
        view->draw(scene, alpha);
    return writePng(view->pixels(), pngPath, error);
}
}  // namespace

bool saveScreenshot(Scene& scene, float alpha, int width, int height, const std::string& pngPath, std::string* error) {
    return savePicture(scene, alpha, width, height, false, pngPath, error);
}

bool saveWindowScreenshot(Scene& scene, float alpha, int width, int height, const std::string& pngPath, std::string* error) {
    return savePicture(scene, alpha, width, height, true, pngPath, error);
}

}  // namespace lv::sdl
