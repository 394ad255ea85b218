// --preview-report: how far the launch arc preview lies from the ball's real flight, pull by pull and frame rate by
// frame rate.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace lv {

struct PreviewRow {
    float pull = 0.0f;   // how far the ball is pulled from the anchor, in units
    float angle = 0.0f;  // degrees of the pull from straight down, positive with the finger to the right
    float fps = 0.0f;
    bool shaking = false;      // the camera shakes (as after a catch) through the pull and the release
    float maxDistance = 0.0f;  // the largest distance between the drawn arc and the flight
    std::vector<Vec2> arc;     // the two paths compared: the points drawn,
    std::vector<Vec2> flight;  // and the ball's body at every step, up to the arc's end height
};

// Pulls the ball in an open sky (nothing to hit or catch) at this frame rate, under the game's own camera mover,
// reads the arc drawn while the finger holds still, lets go and follows the ball's body step by step until it comes
// back down through the arc's end height; the distance between the two paths is measured both ways. `shaking`: the
// camera is shaking, as after a catch, from before the grab until after the release.
PreviewRow measurePreview(float pull, float angleDegrees, float fps, bool shaking = false);

// Every row of the report: pulls of 0.25 to 1 unit, from 60 degrees left of straight down to 60 right, at 30, 60 and
// 144 frames/s, with the camera still; and pulls of 0.5 to 1 unit with the camera shaking.
std::vector<PreviewRow> previewReport();

// The largest distance from a point of either path to the other path (each a polyline of at least one point).
float pathDistance(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

// Prints the report as JSON: {"rows": [{"pull", "angle", "fps", "shaking", "maxDistance"}...]}.
int runPreviewReport();

}  // namespace lv
