// The world pass: the sprites, lights, lines, trails and particles of the active objects, back to front by
// sorting order, then creation order, then component order, each drawn as the animators above it have it look.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/Camera.h"
#include "platform/Light2D.h"
#include "platform/LineStrip.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteRenderer.h"
#include "platform/Trail.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/Look.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/RibbonPainter.h"
#include "platform/sdl/ShapeAtlas.h"
#include "platform/sdl/ShapePainter.h"

namespace lv {
class Component;
class GameObject;
class Scene;
}  // namespace lv

namespace lv::sdl {

class WorldPass {
public:
    WorldPass(DrawCalls& calls, bool software, ShapeAtlas& atlas, ShapePainter& painter, RibbonPainter& ribbons,
              const FrameView& view, RenderStats& stats);
    // Draws nothing without a camera.
    void draw(const Scene& scene, const Camera* cam);

private:
    struct Item {
        enum Kind { Sprite, Light, Line, TrailRibbon, Particles } kind;
        int order;
        std::size_t object;
        std::size_t component;
        const Component* what;
    };

    // The look of the object at `index` in the scene: its animators' and its parents', worked out once a frame.
    const Look& lookOf(std::size_t index, const GameObject& o);
    void drawSprite(const SpriteRenderer& s, const Look& look);
    void drawLight(const Light2D& l, const Look& look);
    void drawLine(const LineStrip& line, const Look& look);
    void drawTrail(const Trail& trail, const Look& look);
    void drawParticles(const ParticleEffect& fx, const Look& look);

    DrawCalls& r_;
    bool software_;
    ShapeAtlas& atlas_;
    ShapePainter& painter_;
    RibbonPainter& ribbons_;
    const FrameView& view_;
    RenderStats& stats_;
    // Kept from frame to frame so that drawing allocates nothing once the scene has been drawn.
    std::vector<Item> items_;
    std::vector<Look> looks_;   // by object index
    std::vector<char> looked_;  // by object index: looks_ holds this frame's look
    std::vector<StripPoint> pts_;
    std::vector<float> along_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

}  // namespace lv::sdl
