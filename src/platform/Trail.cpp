// A trail's points: added as the object moves, aged every frame, dropped when their time is over.
#include "platform/Trail.h"

#include "platform/GameObject.h"

namespace lv {

void Trail::advance(float dt) {
    for (auto& p : points_) p.age += dt;
    if (lifetime <= 0.0f) {
        points_.clear();
        return;
    }
    while (!points_.empty() && points_.front().age > lifetime) points_.pop_front();
    const Vec2 here = object().position().xy();
    if (points_.empty() || distance(points_.back().position, here) > 0.02f)
        points_.push_back({here, 0.0f});
    else
        points_.back().age = 0.0f;
    if (points_.size() > 256) points_.pop_front();
}

}  // namespace lv
