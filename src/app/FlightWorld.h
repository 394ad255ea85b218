// The shapes one shot is planned against, laid out once per shot: for each slice of the coming seconds, the box
// each shape can be in, so a flight is tested only against the shapes its path can reach.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/SeenShape.h"
#include "platform/Math.h"

namespace lv {

class FlightWorld {
public:
    // A slice of time: short enough that a sliding or turning shape's box stays small over it.
    static constexpr float kSliceSeconds = 0.1f;
    static constexpr float kSlicesPerSecond = 1.0f / kSliceSeconds;
    // The widest margin any test asks for (a hazard's), beyond the ball's radius.
    static constexpr float kWidestMargin = 0.1f;

    // The shapes as seen now, for flights whose times run from `from` to `to` seconds from now, of a ball of this
    // radius.
    FlightWorld(std::vector<SeenShape> shapes, float from, float to, float ballRadius);

    const std::vector<SeenShape>& shapes() const { return shapes_; }
    std::size_t size() const { return shapes_.size(); }

    // The slice of time `t` falls in, or -1 outside the times the world was laid out for.
    int sliceOf(float t) const {
        const float k = (t - from_) * kSlicesPerSecond;
        if (!(k >= 0.0f) || k >= sliceCount_) return -1;
        return static_cast<int>(k);
    }
    // The shapes (indices, ascending) that a ball whose centre stays inside [lo, hi] during the slice can touch;
    // every other shape is out of its reach. Slice -1 reaches every shape. Written into `out`, cleared first.
    void reachable(Vec2 lo, Vec2 hi, int slice, std::vector<std::uint32_t>& out) const;
    // A ball whose centre is below this height cannot touch anything that catches, at any time laid out.
    float catchFloor() const { return catchFloor_; }

private:
    struct Box {
        float minX, minY, maxX, maxY;
    };
    // The box a shape can be in over one slice, grown by the ball's reach.
    Box boxOver(const SeenShape& s, float t0, float t1) const;

    std::vector<SeenShape> shapes_;
    float from_;
    float ballRadius_;
    std::size_t slices_ = 0;
    float sliceCount_ = 0.0f;  // slices_, as sliceOf compares it
    std::vector<Box> boxes_;   // slice by slice, each slice holding every shape in order
    float catchFloor_;
};

}  // namespace lv
