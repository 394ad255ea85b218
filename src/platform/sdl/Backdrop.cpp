// The sky behind the world: a deep vertical gradient, a faint grid at half depth and far stars deeper still.
#include "platform/sdl/Backdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Camera.h"
#include "platform/sdl/SdlColour.h"

namespace lv::sdl {
namespace {

// A tiny hash for the backdrop's specks: the same cell always gives the same stars.
std::uint32_t hash2(int x, int y) {
    // The casts make negative cells wrap in unsigned arithmetic, which is well defined. The shifts
    // below carry high bits down, since the caller reads the low bits as well as the top ones.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

}  // namespace

Backdrop::Backdrop(DrawCalls& calls) : r_(calls) {}

void Backdrop::draw(const Camera* cam, const FrameView& view) {
    const Colour base = cam ? cam->background : Colour{0.02f, 0.02f, 0.06f, 1.0f};
    // A deep vertical gradient: darker above, a violet haze below. Opaque bands cost next to nothing.
    const Colour top{base.r * 0.55f, base.g * 0.55f, base.b * 0.7f, 1.0f};
    const Colour bottom{base.r + 0.045f, base.g + 0.012f, base.b + 0.085f, 1.0f};
    constexpr int bands = 48;
    for (int i = 0; i < bands; ++i) {
        const float t = (i + 0.5f) / bands;
        SDL_Color k = toSdl(lerp(top, bottom, t * t));
        k.a = 255;
        r_.fillLook(k, SDL_BLENDMODE_NONE);
        const int y0 = view.viewH * i / bands, y1 = view.viewH * (i + 1) / bands;
        SDL_Rect band{0, y0, view.viewW, y1 - y0};
        r_.fill(band);
    }
    if (!cam) return;

    // A faint grid at half depth: it drifts past slower than the course, which reads as distance.
    const float depth = 0.5f, spacing = 1.0f;
    const Vec2 farCam{view.cameraPos.x * depth, view.cameraPos.y * depth};
    const float halfW = view.viewW * 0.5f / view.ppu, halfH = view.viewH * 0.5f / view.ppu;
    const int thick = std::max(1, static_cast<int>(std::lround(view.ppu * 0.012f)));
    for (float gx = std::floor((farCam.x - halfW) / spacing) * spacing; gx <= farCam.x + halfW; gx += spacing) {
        const int sx = static_cast<int>(std::lround(view.viewW * 0.5f + (gx - farCam.x) * view.ppu));
        const bool major = static_cast<int>(std::lround(gx / spacing)) % 4 == 0;
        r_.fillLook({120, 70, 255, static_cast<Uint8>(major ? 26 : 13)}, SDL_BLENDMODE_BLEND);
        r_.fill(SDL_Rect{sx, 0, thick, view.viewH});
    }
    for (float gy = std::floor((farCam.y - halfH) / spacing) * spacing; gy <= farCam.y + halfH + spacing; gy += spacing) {
        const int sy = static_cast<int>(std::lround(view.viewH * 0.5f - (gy - farCam.y) * view.ppu));
        const bool major = static_cast<int>(std::lround(gy / spacing)) % 4 == 0;
        r_.fillLook({120, 70, 255, static_cast<Uint8>(major ? 26 : 13)}, SDL_BLENDMODE_BLEND);
        r_.fill(SDL_Rect{0, sy, view.viewW, thick});
    }

    // Specks of far stars, deeper still, twinkling slowly.
    const float starDepth = 0.2f, cell = 1.5f;
    const Vec2 starCam{view.cameraPos.x * starDepth, view.cameraPos.y * starDepth};
    const double now = view.twinkleClock;
    const int cx0 = static_cast<int>(std::floor((starCam.x - halfW) / cell)),
              cx1 = static_cast<int>(std::floor((starCam.x + halfW) / cell));
    const int cy0 = static_cast<int>(std::floor((starCam.y - halfH) / cell)),
              cy1 = static_cast<int>(std::floor((starCam.y + halfH) / cell));
    for (int cy = cy0; cy <= cy1; ++cy) {
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::uint32_t h = hash2(cx, cy);
            if ((h & 3u) == 0) continue;  // some cells are empty
            const float fx = ((h >> 8) & 255) / 255.0f, fy = ((h >> 16) & 255) / 255.0f;
            const Vec2 w{(cx + fx) * cell, (cy + fy) * cell};
            const float sx = view.viewW * 0.5f + (w.x - starCam.x) * view.ppu,
                        sy = view.viewH * 0.5f - (w.y - starCam.y) * view.ppu;
            const float twinkle = 0.6f + 0.4f * std::sin(static_cast<float>(now) * (0.8f + (h >> 28) * 0.15f) + (h & 255));
            const int bright = static_cast<int>((40 + ((h >> 24) & 63)) * twinkle);
            const int size = (h >> 30) == 3 ? 2 : 1;
            const bool warm = (h >> 27) & 1;
            r_.fillLook({static_cast<Uint8>(warm ? bright : bright * 3 / 4), static_cast<Uint8>(bright * 3 / 4),
                         static_cast<Uint8>(bright), 255},
                        SDL_BLENDMODE_ADD);
            SDL_Rect speck{static_cast<int>(sx), static_cast<int>(sy), size * std::max(1, view.viewH / 960),
                           size * std::max(1, view.viewH / 960)};
            r_.fill(speck);
        }
    }
}

}  // namespace lv::sdl
