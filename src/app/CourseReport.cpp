// The course report: the distribution of the course tables at each level index, as JSON. For every level it
// rolls each of the five chains N times with the generator's own roll and selection code and counts what came
// up. It is a sample of the tables, not a replay of a seed's course: in play other draws (a new slingshot
// takes its colours as it spawns, in the middle of a step) fall between the rolls, so the same seed gives
// another course.
#include "app/CourseReport.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "course/CourseGenerator.h"
#include "course/ObjectSpawner.h"
#include "platform/Random.h"
#include "shared/RunState.h"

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

}  // namespace lv
