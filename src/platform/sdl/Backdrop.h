// The sky behind the world, drawn first each frame: a gradient from the camera's background colour, and
// with a camera a grid and stars that drift past slower than the course, which reads as distance.
#pragma once
#include "platform/sdl/DrawCalls.h"
#include "platform/sdl/FrameView.h"

namespace lv {
class Camera;
}

namespace lv::sdl {

class Backdrop {
public:
    explicit Backdrop(DrawCalls& calls);
    // Fills the whole view; without a camera, only the gradient of the default background.
    void draw(const Camera* cam, const FrameView& view);

private:
    DrawCalls& r_;
};

}  // namespace lv::sdl
