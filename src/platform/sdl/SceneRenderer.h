// Draws a scene's drawable model (camera backdrop, sprites, lights, lines, trails, particles) and its widgets
// through an SDL renderer, hardware or software. SDL types are only named here, so this header can be
// included without SDL; the window, the screenshots and the benchmarks share this one renderer. It owns the
// pictures and text it draws with, and runs the backdrop, the world pass and the widget pass each frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/sdl/RenderStats.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace lv {
class Scene;
}

namespace lv::sdl {

class DrawCalls;

class SceneRenderer {
public:
    // Makes the shape pictures and opens the fonts; null (with the reason) when SDL cannot make textures.
    // A missing font is not fatal: labels are then left out, and `error` says so.
    static std::unique_ptr<SceneRenderer> create(SDL_Renderer* renderer, std::string* error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene into the renderer's current viewport, a view of viewW x viewH pixels, with drawing
    // poses `alpha` of the way from the last physics step to the next.
    void draw(Scene& scene, float alpha, int viewW, int viewH);
    // Goes through the same frame drawing nothing, keeping its draws' fingerprints (see DrawCalls); returns the
    // frame's fingerprint.
    std::uint64_t trace(Scene& scene, float alpha, int viewW, int viewH);
    // Draws the simulated banner, if one shows, over the whole of the renderer's current viewport (w x h).
    void drawBanner(Scene& scene, int w, int h);
    // Goes through the banner drawing nothing; returns its fingerprint.
    std::uint64_t traceBanner(Scene& scene, int w, int h);
    // Small text at the top-left corner of the view (the frame-time overlay), going as the frame's calls go.
    void drawOverlay(const std::string& text, int viewW, int viewH);
    // The calls of the frame since it began, the overlay's included.
    const DrawCalls& calls() const;
    // Only the draws that reach into `areas` are made from now on, cut to them (none: all); see DrawCalls::cutTo.
    void cutTo(std::span<const SDL_Rect> areas);
    // With a cut in force, only the frame's draws from `first` on and before `last` are made (see DrawCalls).
    void onlyDraws(std::size_t first, std::size_t last);
    // The far stars twinkle in steps of this many seconds (0: smoothly, as screenshots have them). A still
    // window then needs a new frame a few times a second for them, rather than every display frame.
    void setTwinkleStep(double seconds);
    const RenderStats& stats() const;

private:
    struct Impl;
    explicit SceneRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lv::sdl
