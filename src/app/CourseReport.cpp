// The course report: the distribution of the course tables at each level index, as JSON. For every level it
// rolls each of the five chains N times with the generator's own roll and selection code and counts what came
// up; with --daily, what a day's course holds instead. It is a sample of the tables, not a replay of a seed's course: in play
// other draws (a new slingshot takes its colours as it spawns, in the middle of a step) fall between the rolls, so the same seed
// gives another course.
#include "app/CourseReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "app/CourseDump.h"
#include "course/CourseGenerator.h"
#include "course/ObjectSpawner.h"
#include "platform/Random.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

namespace {

constexpr std::uint64_t kDefaultSeed = 1;

using Counts = std::map<std::string_view, long long>;
using Names = std::span<const std::string_view>;

void count(Counts& counts, Names names, int outcome) {
    if (outcome != CourseGenerator::nothing) ++counts[names[static_cast<std::size_t>(outcome)]];
}

// Every outcome, chain by chain, in the tables' order.
nlohmann::ordered_json countsJson(const Counts& counts) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (Names names :
         {Names(CourseGenerator::stepOutcomes), Names(CourseGenerator::wallOutcomes), Names(CourseGenerator::movingWallOutcomes),
          Names(CourseGenerator::powerupOutcomes), Names(CourseGenerator::coinOutcomes)})
        for (std::string_view n : names) out[std::string(n)] = counts.at(n);
    return out;
}

}  // namespace

int runCourseReport(const AppOptions& options) {
    if (options.daily != 0) return runDailyCourseReport(options);
    Random random(options.seed.value_or(kDefaultSeed));
    // The generator's tables, as the camera carries them at the start of a run, and a generator of the same kind
    // as the game's, seeded from the command line.
    CourseGenerator generator;
    // The slingshots' own rolls come from a generator of their own, so the course's counts stay as they were.
    Random slingshotRandom(options.seed.value_or(kDefaultSeed) + 1);
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int level = 0; level <= GameUIShared::maxLevel; ++level) {
        Counts counts;
        for (Names names : {Names(CourseGenerator::stepOutcomes), Names(CourseGenerator::wallOutcomes),
                            Names(CourseGenerator::movingWallOutcomes), Names(CourseGenerator::powerupOutcomes),
                            Names(CourseGenerator::coinOutcomes)})
            for (std::string_view n : names) counts[n] = 0;
        std::map<std::string_view, long long> slingshots;
        for (std::string_view n : ObjectSpawner::kindNames) slingshots[n] = 0;
        // One roll of each chain per step; where things would stand plays no part in what is selected.
        for (int step = 0; step < options.steps; ++step) {
            const int stepOutcome = generator.stepOutcome(CourseGenerator::roll(random), level);
            count(counts, CourseGenerator::stepOutcomes, stepOutcome);
            // What a slingshot of a started run becomes, by its own roll.
            if (stepOutcome == CourseGenerator::slingshotStep)
                ++slingshots[ObjectSpawner::kindNames[static_cast<std::size_t>(
                    ObjectSpawner::outcome(slingshotRandom.rangeInt(0, ObjectSpawner::rollLimit), level, true))]];
            count(counts, CourseGenerator::powerupOutcomes, generator.powerupOutcome(CourseGenerator::roll(random), level));
            count(counts, CourseGenerator::coinOutcomes, generator.coinOutcome(CourseGenerator::roll(random), level));
            count(counts, CourseGenerator::wallOutcomes, generator.wallOutcome(CourseGenerator::roll(random), level));
            count(counts, CourseGenerator::movingWallOutcomes, generator.movingWallOutcome(CourseGenerator::roll(random), level));
        }
        nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
        for (std::string_view n : ObjectSpawner::kindNames) kinds[std::string(n)] = slingshots[n];
        levels.push_back({{"level", level}, {"counts", countsJson(counts)}, {"slingshots", kinds}});
    }
    const nlohmann::ordered_json report = {{"steps", options.steps}, {"levels", levels}};
    std::printf("%s\n", report.dump().c_str());
    return 0;
}

// Plain JSON (its keys in order), as the flight record writes it: the page, which has no other report, builds this
// one with nothing more.
int runDailyCourseReport(const AppOptions& options) {
    CourseMakeup makeup;
    makeup.height = options.courseHeight;
    makeup.day = options.daily;
    const std::vector<CourseObject> course = generateCourse(makeup, options.width, options.height);
    std::array<std::map<std::string, long long>, GameUIShared::maxLevel + 1> counts, slingshots;
    nlohmann::json steps = nlohmann::json::array();
    // To the thousandth of a unit: what a player could tell apart.
    const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    for (const CourseObject& c : course) {
        const int level =
            std::clamp(static_cast<int>(std::floor(c.centre().y / GameUIShared::bandHeight)), 0, GameUIShared::maxLevel);
        ++counts[static_cast<std::size_t>(level)][c.tag];
        if (c.tag == tags::Slingshot) ++slingshots[static_cast<std::size_t>(level)][c.kind];
        if (c.tag == tags::Slingshot || c.tag == tags::Blocker)
            steps.push_back({c.kind, rounded(c.centre().x), rounded(c.centre().y)});
    }
    nlohmann::json levels = nlohmann::json::array();
    for (int level = 0; level <= GameUIShared::maxLevel; ++level)
        if (!counts[static_cast<std::size_t>(level)].empty())
            levels.push_back({{"level", level},
                              {"counts", counts[static_cast<std::size_t>(level)]},
                              {"slingshots", slingshots[static_cast<std::size_t>(level)]}});
    const nlohmann::json report = {{"daily", daily::dateOf(makeup.day)},
                                   {"day", makeup.day},
                                   {"seed", daily::seedOf(makeup.day)},
                                   {"height", makeup.height},
                                   {"levels", levels},
                                   {"steps", steps}};
    std::printf("%s\n", report.dump().c_str());
    return 0;
}

}  // namespace lv
