// The main camera's component: publishes the view, follows its target, generates the course, shakes.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class CameraMover : public ComponentOf<CameraMover> {
public:
    // Class-wide: the view's size and position, the camera's target and the shake request.
    static inline float cameraHeight = 0.0f;
    static inline float cameraWidth = 0.0f;
    static inline Vec2 cameraPos{0.0f, 0.0f};
    static inline Vec3 pos{0.0f, 0.0f, -10.0f};
    static inline bool shake = false;
};

}  // namespace lv
