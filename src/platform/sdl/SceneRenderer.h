// Draws a scene's drawable model (camera backdrop, sprites, lights, lines, trails, particles) and its widgets
// through an SDL renderer, hardware or software. SDL types are only named here, so this header can be
// included without SDL; the window, the screenshots and the benchmarks share this one renderer. It owns the
// pictures and text it draws with, and runs the backdrop, the world pass and the widget pass each frame.
#pragma once
#include <memory>
#include <string>

#include "platform/sdl/RenderStats.h"

struct SDL_Renderer;

namespace lv {
class Scene;
}

namespace lv::sdl {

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
    // Small text at the top-left corner of the view (the frame-time overlay).
    // Draws the simulated banner, if one shows, over the whole of the renderer's current viewport (w x h).
    void drawBanner(Scene& scene, int w, int h);
    void drawOverlay(const std::string& text, int viewW, int viewH);
    const RenderStats& stats() const;

private:
    struct Impl;
    explicit SceneRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace lv::sdl
