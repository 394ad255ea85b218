// The course slingshot's catch, grab, pull and launch.
#pragma once
#include "platform/Component.h"

namespace lv {

class SlingshotScript : public ComponentOf<SlingshotScript> {
public:
    // Class-wide: describe the one slingshot that holds the ball.
    static inline bool started = false;
    static inline bool shot = false;
    static inline bool fire = false;
    static inline float freq = 3.0f;
};

}  // namespace lv
