// A line through world points with a two-key colour gradient, glowing like a neon tube or plain. Drawing
// state only.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class LineStrip : public ComponentOf<LineStrip> {
public:
    std::vector<Vec3> points;  // world positions
    float width = 0.06f;
    Colour startColour = Colour::white();  // gradient key at 0
    Colour endColour = Colour::white();    // gradient key at 1
    bool glow = true;
    int sortingOrder = 0;
    // A line is shown while the component is enabled.

    void setPoint(std::size_t i, Vec3 p) {
        if (points.size() <= i) points.resize(i + 1);
        points[i] = p;
    }
    void setGradient(Colour start, Colour end) {
        startColour = start;
        endColour = end;
    }
};

}  // namespace lv
