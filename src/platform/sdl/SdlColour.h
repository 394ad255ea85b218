// The game's colours (0 to 1 a channel) as the 8-bit colours SDL draws with.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Colour.h"

namespace lv::sdl {

inline Uint8 to8(float v) {
    return static_cast<Uint8>(std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255));
}

inline SDL_Color toSdl(Colour c) {
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

}  // namespace lv::sdl
