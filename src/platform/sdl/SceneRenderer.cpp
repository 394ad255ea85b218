// The renderer. Everything the game shows is drawn from pictures: each shape is drawn once, anti-aliased,
// into textures of a few sizes the first time it is shown, and then tinted, scaled and turned copies of them
// are put on screen. Each frame sets the view, then draws the backdrop, the world pass and the widget pass, in that order.
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/sdl/AdPainter.h"
#include "platform/sdl/Backdrop.h"
#include "platform/sdl/DrawCalls.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/RibbonPainter.h"
#include "platform/sdl/ShapeAtlas.h"
#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WidgetPass.h"
#include "platform/sdl/WorldPass.h"

namespace lv::sdl {

// RibbonPainter keeps references to calls, atlas and view, which are members of this same object,
// so an Impl must stay at one address for its whole life. SceneRenderer therefore holds it through
// a pointer. Members are built in the order they are declared below, whatever the constructor's
// list says, so what the painters and passes are given stands above them.
struct SceneRenderer::Impl {
    Impl(SDL_Renderer* renderer, bool software)
        : r(renderer),
          calls(renderer),
          atlas(renderer, software),
          texts(renderer),
          painter(calls, software, atlas, view, stats),
          ribbons(calls, atlas, view),
          backdrop(calls),
          world(calls, software, atlas, painter, ribbons, view, stats),
          widgets(atlas, painter, texts, view, stats),
          ads(calls, painter, texts, view) {}

    SDL_Renderer* r;
    RenderStats stats;
    FrameView view;
    DrawCalls calls;
    ShapeAtlas atlas;
    TextCache texts;
    ShapePainter painter;
    RibbonPainter ribbons;
    Backdrop backdrop;
    WorldPass world;
    WidgetPass widgets;
    AdPainter ads;
    double twinkleStep = 0.0;

    // Drawing and tracing share this one path and differ only in the mode handed to calls, so a
    // trace goes through the same steps as the frame it stands for.
    std::uint64_t draw(Scene& scene, float alpha, int w, int h, DrawCalls::Mode mode) {
        calls.begin(mode, w, h);
        // Width goes in the upper 32 bits and height in the lower; the cast to 32 bits keeps a
        // negative height from spreading its sign over the width.
        calls.note(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
        texts.beginFrame();
        // Cleared in place, because the painter and the passes were given this very object.
        stats = {};
        view.viewW = w;
        view.viewH = h;
        view.interp = std::clamp(alpha, 0.0f, 1.0f);

        const Camera* cam = scene.mainCamera();
        if (cam) {
            view.cameraPos = cam->object().drawPose(view.interp).position;
            // orthographicSize is half the view's height in world units: 1080 pixels at size 5
            // give 1080 / 10 = 108 pixels per unit. A size of zero or less falls back to 1 rather
            // than dividing by it.
            view.ppu = cam->orthographicSize > 0 ? view.viewH / (2.0f * cam->orthographicSize) : 1.0f;
        }
        const CanvasFit canvas =
            fitCanvas({static_cast<float>(view.viewW), static_cast<float>(view.viewH)}, scene.input().safeArea());
        view.canvasScale = canvas.scale;
        view.canvasOrigin = canvas.origin;
        const double t = scene.time().realtimeSinceStartup;
        // With a step of 0.25, a time of 10.6 becomes 10.5, and the clock holds there until 10.75.
        view.twinkleClock = twinkleStep > 0.0 ? std::floor(t / twinkleStep) * twinkleStep : t;

        backdrop.draw(cam, view);
        world.draw(scene, cam);
        widgets.draw(scene);
        ads.draw(scene);  // a simulated full-screen ad covers the game as a real one would
        texts.trim();
        // Counted after the trim, so it tells what stays cached.
        stats.textCacheSize = static_cast<int>(texts.size());
        calls.note(texts.letGo());
        return calls.fingerprint();
    }
};

SceneRenderer::SceneRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
SceneRenderer::~SceneRenderer() = default;

// The returned pointer tells success, not the error text, which opening the fonts may fill even
// when a renderer comes back.
std::unique_ptr<SceneRenderer> SceneRenderer::create(SDL_Renderer* renderer, std::string* error) {
    if (!renderer) {
        if (error) *error = "no SDL renderer";
        return nullptr;
    }
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, it is treated as hardware.
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    auto impl = std::make_unique<Impl>(renderer, software);
    if (!impl->atlas.make()) {
        if (error) *error = std::string("cannot make textures: ") + SDL_GetError();
        return nullptr;
    }
    impl->texts.open(error);
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(impl)));
}

void SceneRenderer::draw(Scene& scene, float alpha, int viewW, int viewH) {
    impl_->draw(scene, alpha, viewW, viewH, DrawCalls::Mode::Draw);
}

std::uint64_t SceneRenderer::trace(Scene& scene, float alpha, int viewW, int viewH) {
    return impl_->draw(scene, alpha, viewW, viewH, DrawCalls::Mode::TraceOnly);
}

const DrawCalls& SceneRenderer::calls() const {
    return impl_->calls;
}

void SceneRenderer::cutTo(std::span<const SDL_Rect> areas) {
    impl_->calls.cutTo(areas);
}

void SceneRenderer::onlyDraws(std::size_t first, std::size_t last) {
    impl_->calls.onlyDraws(first, last);
}

void SceneRenderer::setTwinkleStep(double seconds) {
    impl_->twinkleStep = seconds;
}

// Only the view's size is set; its scale, origin and clocks stay as the last frame left them.
void SceneRenderer::drawBanner(Scene& scene, int w, int h) {
    impl_->calls.begin(DrawCalls::Mode::Draw, w, h);
    impl_->view.viewW = w;
    impl_->view.viewH = h;
    impl_->ads.drawBanner(scene);
}

std::uint64_t SceneRenderer::traceBanner(Scene& scene, int w, int h) {
    impl_->calls.begin(DrawCalls::Mode::TraceOnly, w, h);
    impl_->view.viewW = w;
    impl_->view.viewH = h;
    impl_->ads.drawBanner(scene);
    return impl_->calls.fingerprint();
}

// There is no begin here, so the overlay goes on in the mode last begun and must follow that
// frame's draw or trace.
void SceneRenderer::drawOverlay(const std::string& line, int viewW, int viewH) {
    const int px = std::max(10, viewH / 60);
    const TextPicture* t = impl_->texts.text(line, px, true, 0, false, TextAlign::Left);
    if (!t) return;
    // At a height of 1080 the text is 18 pixels and the margin 6: the box starts at (6, 6) and the
    // text at (12, 9), leaving 6 pixels at the sides and 3 above and below.
    const int margin = std::max(4, viewH / 160);
    DrawCalls& calls = impl_->calls;
    calls.fillLook({0, 0, 0, 150}, SDL_BLENDMODE_BLEND);
    calls.fill(SDL_Rect{margin, margin, t->w + margin * 2, t->h + margin});
    impl_->painter.setTexture(t->texture, {0.6f, 1.0f, 0.7f, 1.0f}, SDL_BLENDMODE_BLEND);
    calls.copy(t->texture, nullptr, SDL_Rect{margin * 2, margin + margin / 2, t->w, t->h});
    (void)viewW;
}

const RenderStats& SceneRenderer::stats() const {
    return impl_->stats;
}

}  // namespace lv::sdl
