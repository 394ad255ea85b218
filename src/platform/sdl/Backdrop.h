// The sky behind the world, drawn first each frame: a gradient from the camera's background colour, and
// with a camera a grid and stars that drift past slower than the course, which reads as distance.
#pragma once
#include "platform/sdl/FrameView.h"

struct SDL_Renderer;

namespace lv {
class Camera;
}

namespace lv::sdl {

class Backdrop {
public:
    explicit Backdrop(SDL_Renderer* renderer);
    // Fills the whole view; without a camera, only the gradient of the default background.
    void draw(const Camera* cam, const FrameView& view);

private:
    SDL_Renderer* r_;
};

}  // namespace lv::sdl
