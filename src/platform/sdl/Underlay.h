// What lies under a small area that changes frame after frame in the same place (the end panel's pulsing line):
// the draws below the first one that changes there, drawn once into a picture of the area, so that each frame
// puts the picture back and makes only the draws from the changing one on.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>

namespace lv::sdl {

class Underlay {
public:
    explicit Underlay(SDL_Renderer* renderer) : r_(renderer) {}
    ~Underlay();
    Underlay(const Underlay&) = delete;
    Underlay& operator=(const Underlay&) = delete;

    // A frame changes only in `area` (pixels of the view), and of its draws reaching into it the first that
    // changed is number `below`. Puts back the picture of what the draws before it leave there and returns true,
    // when that picture is kept from an earlier frame, or made now (by `drawBelow`, which makes the draws before
    // `below` cut to `area`) because the frame before changed in the same way. Otherwise (the first such frame, or
    // the renderer cannot draw into a picture) returns false: the caller draws the area whole.
    // `viewport`: the view's place in the window, the renderer's viewport while drawing it.
    bool putBack(const SDL_Rect& area, std::size_t below, const SDL_Rect& viewport, const std::function<void()>& drawBelow);
    // What the area showed may have changed (a frame drawn another way): the picture is made again when next used.
    void forget() { kept_ = seen_ = false; }

private:
    bool sameAsLast(const SDL_Rect& area, std::size_t below) const;

    SDL_Renderer* r_;
    SDL_Texture* picture_ = nullptr;
    SDL_Rect area_{0, 0, 0, 0};
    std::size_t below_ = 0;
    bool seen_ = false;  // the frame before changed in area_ from below_ on
    bool kept_ = false;  // picture_ holds what the draws before below_ leave in area_
};

}  // namespace lv::sdl
