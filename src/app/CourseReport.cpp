// The course report: N course steps thrown at each level index with the course generator's own dice, without a
// scene, and the number of times each outcome came up, as JSON.
#include "app/CourseReport.h"

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "course/CourseGenerator.h"
#include "platform/Random.h"
#include "shared/ClassWide.h"

namespace lv {

namespace {

constexpr std::uint64_t kDefaultSeed = 1;

using Counts = std::map<std::string_view, long long>;
using Names = std::span<const std::string_view>;

void count(Counts& counts, Names names, int outcome) {
    if (outcome != CourseGenerator::nothing) ++counts[names[static_cast<std::size_t>(outcome)]];
}

// Every outcome, chain by chain.
std::string countsJson(const Counts& counts) {
    std::string out = "{";
    bool first = true;
    auto add = [&](Names names) {
        for (std::string_view n : names) {
            out += first ? "" : ", ";
            first = false;
            out += "\"" + std::string(n) + "\": " + std::to_string(counts.at(n));
        }
    };
    add(CourseGenerator::stepOutcomes);
    add(CourseGenerator::wallOutcomes);
    add(CourseGenerator::movingWallOutcomes);
    add(CourseGenerator::powerupOutcomes);
    add(CourseGenerator::coinOutcomes);
    return out + "}";
}

}  // namespace

int runCourseReport(const AppOptions& options) {
    Random random(options.seed.value_or(kDefaultSeed));
    // The generator's tables and dice, as the camera carries them at the start of a run.
    CourseGenerator generator;
    std::string json = "{\"steps\": " + std::to_string(options.steps) + ", \"levels\": [";
    for (int level = 0; level <= GameUIShared::maxLevel; ++level) {
        Counts counts;
        for (Names names : {Names(CourseGenerator::stepOutcomes), Names(CourseGenerator::wallOutcomes),
                            Names(CourseGenerator::movingWallOutcomes), Names(CourseGenerator::powerupOutcomes),
                            Names(CourseGenerator::coinOutcomes)})
            for (std::string_view n : names) counts[n] = 0;
        // Each chain's roll and, when it selects something, the draw of where that goes.
        auto chain = [&](Names names, int outcome) {
            count(counts, names, outcome);
            if (outcome != CourseGenerator::nothing) generator.itemPlacement(random);
        };
        for (int step = 0; step < options.steps; ++step) {
            // The same throws, in the same order, as a course step in play.
            generator.advanceStep(random);
            count(counts, CourseGenerator::stepOutcomes, generator.stepOutcome(CourseGenerator::roll(random)));
            chain(CourseGenerator::powerupOutcomes, generator.powerupOutcome(CourseGenerator::roll(random), level));
            chain(CourseGenerator::coinOutcomes, generator.coinOutcome(CourseGenerator::roll(random), level));
            chain(CourseGenerator::wallOutcomes, generator.wallOutcome(CourseGenerator::roll(random), level));
            chain(CourseGenerator::movingWallOutcomes, generator.movingWallOutcome(CourseGenerator::roll(random), level));
        }
        json += level > 0 ? ", " : "";
        json += "{\"level\": " + std::to_string(level) + ", \"counts\": " + countsJson(counts) + "}";
    }
    json += "]}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

}  // namespace lv
