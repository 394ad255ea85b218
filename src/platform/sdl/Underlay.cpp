// The kept picture of what lies under a changing area: made through a texture the renderer draws into, put back
// unblended pixel for pixel.
#include "platform/sdl/Underlay.h"

namespace lv::sdl {

Underlay::~Underlay() {
    if (picture_) SDL_DestroyTexture(picture_);
}

bool Underlay::sameAsLast(const SDL_Rect& area, std::size_t below) const {
    return area.x == area_.x && area.y == area_.y && area.w == area_.w && area.h == area_.h && below == below_;
}

bool Underlay::putBack(const SDL_Rect& area, std::size_t below, const SDL_Rect& viewport,
                       const std::function<void()>& drawBelow) {
    if (area.w <= 0 || area.h <= 0) return false;
    if (!sameAsLast(area, below)) {
        kept_ = false;
        seen_ = true;
        area_ = area;
        below_ = below;
        return false;
    }
    if (!kept_) {
        // The second frame in a row that changes so: what lies below is worth keeping.
        int w = 0, h = 0;
        if (picture_) SDL_QueryTexture(picture_, nullptr, nullptr, &w, &h);
        if (w != area.w || h != area.h) {
            if (picture_) SDL_DestroyTexture(picture_);
            picture_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
            if (!picture_) return false;
            SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        }
        if (SDL_SetRenderTarget(r_, picture_) != 0) return false;
        // The view's pixels as they are, shifted so that the area's corner is the picture's.
        const SDL_Rect shifted{-area.x, -area.y, viewport.w, viewport.h};
        SDL_RenderSetViewport(r_, &shifted);
        drawBelow();
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetViewport(r_, &viewport);
        kept_ = true;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, picture_, nullptr, &area);
    return true;
}

}  // namespace lv::sdl
