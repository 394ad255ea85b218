// The designer's look at a generated course: the course of a seed up to a height, made in a headless scene and
// left to settle, listed as JSON (`--course-dump`) or drawn as one tall picture (`--course-map`).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Math.h"

namespace lv {

struct CourseObject {
    std::string tag;   // "Slingshot", "Wall", "Laser", "Spike", "Coin1", ...
    std::string kind;  // a slingshot's kind ("Bomb", "Moving", "OrbitingSpike", "Plain"); the tag otherwise
    Rect bounds;       // what it occupies in the world: a wall's solid, a laser's beam, a slingshot's ring and arms
    float rotation = 0.0f;
    Vec2 centre() const { return bounds.centre(); }
};

struct CourseMakeup {
    float height = 300.0f;
    std::uint64_t seed = 1;
    // The level index to hold the whole course at; unset, it climbs with the height as a run's would.
    std::optional<int> level;
    // The course of this day (days from 2001-01-01 UTC), as its run climbs it; 0: the course of `seed`.
    int day = 0;
    float fps = 60.0f;       // the frames it is made in
    float viewWidth = 0.0f;  // filled in: the width of the view the course was made for
};

// Generates the course up to `makeup.height`, lets the placement checks settle and lists what stands in it,
// from the bottom up. Nothing is cleaned up below the view meanwhile.
std::vector<CourseObject> generateCourse(CourseMakeup& makeup, int screenWidth, int screenHeight);

int runCourseDump(const AppOptions& options);
int runCourseMap(const AppOptions& options);

}  // namespace lv
