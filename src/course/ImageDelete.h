// A picture shown once at the start of a run: it removes itself three seconds after it starts.
#pragma once
#include "platform/Component.h"

namespace lv {

class ImageDelete : public ComponentOf<ImageDelete> {
public:
    static constexpr float lifetime = 3.0f;

    void start() override;
};

}  // namespace lv
