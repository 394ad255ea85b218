// Where a frame's touches come from when no person plays: the autoplayer or a script of timed touches.
#pragma once
#include "platform/Input.h"

namespace lv {

class Scene;

class InputSource {
public:
    virtual ~InputSource() = default;
    // The touches of the next frame; `elapsed` is the game's unscaled time since the source began.
    virtual FrameInput next(Scene& scene, double elapsed) = 0;
    virtual bool finished() const { return false; }
};

}  // namespace lv
