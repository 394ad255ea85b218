// How the animators and pressed buttons above an object change its drawing and its children's: a map laid
// over their places, a fade and a shade.
#pragma once
#include "platform/Colour.h"
#include "platform/sdl/Affine.h"

namespace lv::sdl {

struct Look {
    Affine m;  // world to world, or canvas to canvas
    float alpha = 1.0f;
    float shade = 1.0f;  // brightness factor (a held button darkens)
};

inline Colour applyLook(Colour c, const Look& look) {
    return {c.r * look.shade, c.g * look.shade, c.b * look.shade, c.a * look.alpha};
}

}  // namespace lv::sdl
