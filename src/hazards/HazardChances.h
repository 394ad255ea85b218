// Where the course places each hazard it places by a roll: the chain of rolls of a course step it stands in and its
// chances there, by level index. The course generator reads its chains from here, so a new hazard adds its row
// here and its template to the generator's `hazards` (in the same order), and nothing in the generator.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "shared/Tags.h"

namespace lv {

// The rolls of a course step a hazard can take part in: the step's own (where the slingshot would stand), the
// item's (a pick-up or a hazard in its place) and the wall's.
enum class CourseChain { Step, Item, Wall };

struct HazardChance {
    std::string_view name;  // its tag, in the course report
    CourseChain chain;
    // Cumulative thresholds by level index, after the chain's own outcomes: the roll selects the first outcome
    // whose threshold is above it.
    std::array<int, 6> below;
    // It spans the view (a laser): kept off the line of the slingshot it stands over, which would be stepped off it,
    // down and away from the next one.
    bool offSlingshotLine = false;
};

inline constexpr std::array<HazardChance, 3> kHazardChances{{
    {tags::Blocker, CourseChain::Step, {5, 5, 5, 5, 5, 5}},  // a step roll of 4 or less
    {tags::Laser, CourseChain::Wall, {45, 60, 75, 80, 100, 100}, true},
    {tags::Spike, CourseChain::Item, {60, 70, 75, 85, 95, 100}},
}};

constexpr std::size_t hazardCount(CourseChain chain) {
    std::size_t n = 0;
    for (const HazardChance& h : kHazardChances) n += h.chain == chain;
    return n;
}

// A chain's outcomes by name: its own, then its hazards', in the rows' order.
template <std::size_t Own, std::size_t N>
constexpr std::array<std::string_view, N> withHazards(const std::array<std::string_view, Own>& own, CourseChain chain) {
    std::array<std::string_view, N> out{};
    std::size_t i = 0;
    for (; i < Own; ++i) out[i] = own[i];
    for (const HazardChance& h : kHazardChances)
        if (h.chain == chain) out[i++] = h.name;
    return out;
}

}  // namespace lv
