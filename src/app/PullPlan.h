// The autoplayer's choice of pull: the pulls a finger could make, tried in the head coarse to fine, and the best kept.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "app/LaunchModel.h"
#include "app/SeenShape.h"
#include "platform/Math.h"

namespace lv {

struct PullPlan {
    bool found = false;
    Vec2 pull;  // from the anchor
    float value = -std::numeric_limits<float>::max();
    Flight flight;
};

// A finger can hold the ball only at a point on the screen (`onScreen`) and over no widget (`clearOfWidgets`,
// the dearer test, asked of the best pulls alone).
PullPlan choosePull(const LaunchModel& m, const std::vector<SeenShape>& things, float lead, float fromY,
                    const std::function<bool(Vec2)>& onScreen, const std::function<bool(Vec2)>& clearOfWidgets);

}  // namespace lv
