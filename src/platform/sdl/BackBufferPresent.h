// Putting parts of a window's back buffer on screen, where Mesa's software GL on X11 allows it
// (GLX_MESA_copy_sub_buffer). The back buffer is then never swapped away: it keeps the whole last frame, so a
// frame that changed in a few places is drawn and shown only there, with no picture of the view to copy back.
#pragma once
#include <SDL.h>

#include <memory>

namespace lv::sdl {

class BackBufferPresent {
public:
    // Null unless `renderer` is SDL's GL renderer on X11, drawing with a software rasteriser (llvmpipe, softpipe,
    // swrast) that can copy part of the back buffer to the window. On a graphics card the copy of a kept picture
    // costs next to nothing, and a swap waits for the display, so those keep swapping.
    static std::unique_ptr<BackBufferPresent> find(SDL_Renderer* renderer);

    // Makes what was drawn so far and puts `area` (pixels of the window's drawable, origin top left) on screen.
    void put(const SDL_Rect& area);

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    BackBufferPresent(SDL_Renderer* renderer, CopySubBuffer copy, CurrentDisplay display, CurrentDrawable drawable)
        : renderer_(renderer), copy_(copy), display_(display), drawable_(drawable) {}

    SDL_Renderer* renderer_;
    CopySubBuffer copy_;
    CurrentDisplay display_;
    CurrentDrawable drawable_;
};

}  // namespace lv::sdl
