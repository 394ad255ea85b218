// Part of the back buffer on screen through GLX_MESA_copy_sub_buffer. GLX is reached through SDL's own look-up
// of GL functions, so the game links no GL library of its own.
#include "platform/sdl/BackBufferPresent.h"

#include <cstring>

namespace lv::sdl {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr int kGlxExtensions = 3;         // GLX_EXTENSIONS
using GetString = const unsigned char* (*)(unsigned name);
using ClientString = const char* (*)(void* display, int name);

bool softwareRasteriser(const char* name) {
    for (const char* kind : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(name, kind)) return true;
    return false;
}
}  // namespace

std::unique_ptr<BackBufferPresent> BackBufferPresent::find(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return nullptr;
#else
    const char* video = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    if (!video || std::strcmp(video, "x11") != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0 || !SDL_GL_GetCurrentContext())
        return nullptr;
    auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const auto glGetString = reinterpret_cast<GetString>(proc("glGetString"));
    const auto clientString = reinterpret_cast<ClientString>(proc("glXGetClientString"));
    const auto display = reinterpret_cast<CurrentDisplay>(proc("glXGetCurrentDisplay"));
    const auto drawable = reinterpret_cast<CurrentDrawable>(proc("glXGetCurrentDrawable"));
    const auto copy = reinterpret_cast<CopySubBuffer>(proc("glXCopySubBufferMESA"));
    if (!glGetString || !clientString || !display || !drawable || !copy || !display()) return nullptr;
    const auto* rasteriser = reinterpret_cast<const char*>(glGetString(kGlRenderer));
    const char* extensions = clientString(display(), kGlxExtensions);
    if (!rasteriser || !softwareRasteriser(rasteriser) || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer"))
        return nullptr;
    return std::unique_ptr<BackBufferPresent>(new BackBufferPresent(renderer, copy, display, drawable));
#endif
}

void BackBufferPresent::put(const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderFlush(renderer_);  // SDL's queued draws reach GL, with its context current
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // GL counts rows from the bottom; the copy flushes GL first.
    copy_(display_(), drawable_(), area.x, h - (area.y + area.h), area.w, area.h);
}

}  // namespace lv::sdl
