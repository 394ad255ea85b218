// Where a sprite's picture stands in the world.
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace lv {

// An upright box around the four turned corners: on an unmoved, unscaled object, a 1 by 1 sprite
// at 45 degrees gives a box about 1.41 on a side.
Rect SpriteRenderer::bounds() const {
    const Pose pose = object().worldPose();
    const Vec2 half{size.x * 0.5f, size.y * 0.5f};
    // Starts inside out, so the first corner sets all four sides.
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        Vec2 p = pose.apply(offset + rotate(corner, rotation));
        r.min.x = std::min(r.min.x, p.x);
        r.min.y = std::min(r.min.y, p.y);
        r.max.x = std::max(r.max.x, p.x);
        r.max.y = std::max(r.max.y, p.y);
    }
    return r;
}

}  // namespace lv
