// Draws what the simulated ad network shows over the game: the banner strip at the bottom, and a full-screen
// interstitial or rewarded video with its countdown, caption and close button.
#pragma once
#include <SDL.h>

#include "platform/SimulatedAdNetwork.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/TextCache.h"

namespace lv {
class Scene;
}

namespace lv::sdl {

class AdPainter {
public:
    AdPainter(DrawCalls& calls, ShapePainter& painter, TextCache& texts, const FrameView& view)
        : r_(calls), painter_(painter), texts_(texts), view_(view) {}

    // Draws the scene's simulated network's screen, if the scene has one; last, over everything else.
    void draw(Scene& scene);
    void draw(const AdScreen& screen);

private:
    SDL_FRect toView(const Rect& fraction) const;
    void text(const std::string& s, Vec2 centre, float px, Colour colour, bool bold);
    void banner(const AdScreen& screen);
    void fullScreen(const AdScreen& screen);

    DrawCalls& r_;
    ShapePainter& painter_;
    TextCache& texts_;
    const FrameView& view_;
};

}  // namespace lv::sdl
