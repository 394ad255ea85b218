// The launch arc preview tells the truth: the arc drawn and the ball's flight from the same pull agree within a
// tenth of a unit, for every pull, angle and frame rate of the report; a preview drawn as an ideal parabola at a
// speed proportional to the pull does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/PreviewReport.h"

namespace lv {
namespace {

TEST(PreviewReport, TheArcAndTheFlightAgreeWithinATenthOfAUnitEvenInTheWorstCase) {
    const std::vector<PreviewRow> rows = previewReport();
    ASSERT_EQ(rows.size(), 4u * 5u * 3u + 3u * 5u * 3u);  // still, then shaking
    const auto worst = std::max_element(rows.begin(), rows.end(),
                                        [](const PreviewRow& a, const PreviewRow& b) { return a.maxDistance < b.maxDistance; });
    EXPECT_LT(worst->maxDistance, 0.1f) << "pull " << worst->pull << ", angle " << worst->angle << ", " << worst->fps
                                        << " frames/s" << (worst->shaking ? ", shaking" : "");
    for (const PreviewRow& r : rows) {
        // Each flight was followed from the launch up and back down to the arc's end.
        EXPECT_GE(r.flight.size(), 10u) << r.pull << " " << r.angle << " " << r.fps;
        EXPECT_EQ(r.arc.size(), 21u);
        EXPECT_NEAR(r.flight.back().y, r.arc.back().y, 1e-4f);
    }
}

// A release while the camera shakes after a catch: the finger stays on the screen while the world moves under it, so
// only an arc drawn from the ball the slingshot really holds shows where it goes (an arc from the finger missed by
// up to 9 units between the physics ticks).
TEST(PreviewReport, TheArcFollowsTheHeldBallWhileTheCameraShakes) {
    for (const float fps : {60.0f, 144.0f})
        for (const float angle : {-60.0f, 0.0f, 30.0f}) {
            const PreviewRow row = measurePreview(0.75f, angle, fps, true);
            EXPECT_LT(row.maxDistance, 0.1f) << fps << " frames/s, angle " << angle;
            EXPECT_EQ(row.arc.size(), 21u);
        }
}

TEST(PreviewReport, AnIdealParabolaAtAProportionalSpeedMissesTheRealFlight) {
    const PreviewRow row = measurePreview(1.0f, 30.0f, 60.0f);
    ASSERT_FALSE(row.flight.empty());
    // From the anchor, at 13.86 units/s for a full pull, along the pull's direction, without the spring's release.
    const Vec2 s{0.0f, -2.5f};
    const float v = 13.86f, g = 9.81f;
    const float angle = std::atan2(std::cos(degToRad(30.0f)), -std::sin(degToRad(30.0f)));
    const float range = v * v * std::sin(2.0f * angle) / g;
    std::vector<Vec2> parabola;
    for (int i = 0; i <= 20; ++i) {
        const float x = range * static_cast<float>(i) / 20.0f;
        const float c = std::cos(angle);
        parabola.push_back(s + Vec2{x, x * std::tan(angle) - g * x * x / (2.0f * v * v * c * c)});
    }
    EXPECT_GT(pathDistance(parabola, row.flight), 0.1f);
    EXPECT_LT(row.maxDistance, 0.1f);
}

TEST(PreviewReport, PathDistanceIsTheFarthestPointOfEitherPathFromTheOther) {
    const std::vector<Vec2> line{{0.0f, 0.0f}, {2.0f, 0.0f}};
    EXPECT_FLOAT_EQ(pathDistance(line, {{1.0f, 0.5f}}), 1.1180340f);  // the line's end is farther than its middle
    EXPECT_FLOAT_EQ(pathDistance(line, {{0.0f, 0.3f}, {2.0f, 0.3f}}), 0.3f);
    EXPECT_FLOAT_EQ(pathDistance(line, {{0.0f, 0.0f}, {1.0f, 0.0f}}), 1.0f);  // the shorter path misses an end
}

}  // namespace
}  // namespace lv
