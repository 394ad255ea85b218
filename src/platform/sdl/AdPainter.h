// Draws what the simulated ad network shows: the banner strip where the frame puts it, and a full-screen
// interstitial or rewarded video over the game with its countdown, caption and close button.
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

    // Draws the scene's simulated network's full-screen ad, if it shows one; last, over everything else.
    void draw(Scene& scene);
    // Draws its banner, if one shows, over the whole view it is given: the frame lays the banner out below the game.
    void drawBanner(Scene& scene);

private:
    SDL_FRect toView(const Rect& fraction) const;
    void text(const std::string& s, Vec2 centre, float px, Colour colour, bool bold);
    void banner(const AdScreen& screen, const SDL_FRect& strip);
    void fullScreen(const AdScreen& screen);

    DrawCalls& r_;
    ShapePainter& painter_;
    TextCache& texts_;
    const FrameView& view_;
};

}  // namespace lv::sdl
