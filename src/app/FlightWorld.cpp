// The shapes of one planned shot, with the boxes they can be in slice by slice of the coming seconds.
#include "app/FlightWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lv {

namespace {

// Slices overlap by this much, so a time rounded onto a slice's edge is still inside the slice it is read in.
constexpr float kSlicePad = 0.01f;
// Room for rounding between a box and the exact tests it stands for.
constexpr float kRoundingRoom = 1e-3f;

}  // namespace

FlightWorld::FlightWorld(std::vector<SeenShape> shapes, float from, float to, float ballRadius)
    : shapes_(std::move(shapes)), from_(from), ballRadius_(ballRadius), catchFloor_(std::numeric_limits<float>::max()) {
    slices_ = static_cast<std::size_t>(std::max(0.0f, std::ceil((to - from) / kSliceSeconds))) + 1;
    sliceCount_ = static_cast<float>(slices_);
    boxes_.reserve(slices_ * shapes_.size());
    for (std::size_t k = 0; k < slices_; ++k) {
        const float t0 = from_ + static_cast<float>(k) * kSliceSeconds - kSlicePad;
        const float t1 = from_ + static_cast<float>(k + 1) * kSliceSeconds + kSlicePad;
        for (const SeenShape& s : shapes_) {
            boxes_.push_back(boxOver(s, t0, t1));
            if (s.kind == SeenShape::Kind::Catch) catchFloor_ = std::min(catchFloor_, boxes_.back().minY);
        }
    }
}

FlightWorld::Box FlightWorld::boxOver(const SeenShape& s, float t0, float t1) const {
    // A turning body carries the shape round its position: the shape's centre stays within the arm's length of
    // the body's path, and a turning shape reaches no further from its centre than its radius or its box's half
    // diagonal. A box that keeps its angle reaches as far as its corners do along each axis.
    const bool turns = s.spin != 0.0f;
    const Vec2 base = turns ? s.pivot : s.centre;
    Vec2 size{s.radius, s.radius};
    if (!s.circle) {
        if (turns) {
            size = {s.half.length(), s.half.length()};
        } else {
            const float r = degToRad(s.angle);
            const float c = std::abs(std::cos(r)), n = std::abs(std::sin(r));
            size = {s.half.x * c + s.half.y * n, s.half.x * n + s.half.y * c};
        }
    }
    const float arm = turns ? (s.centre - s.pivot).length() : 0.0f;
    const float room = arm + ballRadius_ + kWidestMargin + kRoundingRoom;
    const Vec2 reach{size.x + room, size.y + room};
    const Vec2 a = base + s.velocity * t0;
    const Vec2 b = base + s.velocity * t1;
    return {std::min(a.x, b.x) - reach.x, std::min(a.y, b.y) - reach.y, std::max(a.x, b.x) + reach.x,
            std::max(a.y, b.y) + reach.y};
}

void FlightWorld::reachable(Vec2 lo, Vec2 hi, int slice, std::vector<std::uint32_t>& out) const {
    out.clear();
    const auto n = static_cast<std::uint32_t>(shapes_.size());
    if (slice < 0) {
        for (std::uint32_t i = 0; i < n; ++i) out.push_back(i);
        return;
    }
    const Box* row = boxes_.data() + static_cast<std::size_t>(slice) * n;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Box& b = row[i];
        if (hi.x >= b.minX && lo.x <= b.maxX && hi.y >= b.minY && lo.y <= b.maxY) out.push_back(i);
    }
}

}  // namespace lv
