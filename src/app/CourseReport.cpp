// The course report: N course steps thrown at each level index with the course generator's own dice, without a
// scene, and the number of times each outcome came up, as JSON.
#include "app/CourseReport.h"

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "course/CameraMover.h"
#include "course/ObjectSpawner.h"
#include "platform/Random.h"
#include "shared/ClassWide.h"

namespace lv {

namespace {

constexpr std::uint64_t kDefaultSeed = 1;

using Counts = std::map<std::string_view, long long>;
using Names = std::span<const std::string_view>;

void count(Counts& counts, Names names, int outcome) {
    if (outcome != CameraMover::nothing) ++counts[names[static_cast<std::size_t>(outcome)]];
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
    add(CameraMover::stepOutcomes);
    add(CameraMover::wallOutcomes);
    add(CameraMover::movingWallOutcomes);
    add(CameraMover::powerupOutcomes);
    add(CameraMover::coinOutcomes);
    return out + "}";
}

}  // namespace

int runCourseReport(const AppOptions& options) {
    Random random(options.seed.value_or(kDefaultSeed));
    // The generator's tables and dice, as the camera has them at the start of a run.
    CameraMover mover;
    // The slingshots' own rolls come from a generator of their own, so the course's counts stay as they were.
    Random slingshotRandom(options.seed.value_or(kDefaultSeed) + 1);
    std::string json = "{\"steps\": " + std::to_string(options.steps) + ", \"levels\": [";
    for (int level = 0; level <= GameUIShared::maxLevel; ++level) {
        Counts counts;
        for (Names names :
             {Names(CameraMover::stepOutcomes), Names(CameraMover::wallOutcomes), Names(CameraMover::movingWallOutcomes),
              Names(CameraMover::powerupOutcomes), Names(CameraMover::coinOutcomes)})
            for (std::string_view n : names) counts[n] = 0;
        // Each chain's roll and, when it selects something, the draw of where that goes.
        auto chain = [&](Names names, int outcome) {
            count(counts, names, outcome);
            if (outcome != CameraMover::nothing) mover.itemPlacement(random);
        };
        std::map<std::string_view, long long> slingshots;
        for (std::string_view n : ObjectSpawner::kindNames) slingshots[n] = 0;
        for (int step = 0; step < options.steps; ++step) {
            // The same throws, in the same order, as a course step in play.
            mover.advanceStep(random);
            const int stepOutcome = mover.stepOutcome(CameraMover::roll(random));
            count(counts, CameraMover::stepOutcomes, stepOutcome);
            // What a slingshot of a started run becomes, by its own roll.
            if (stepOutcome == CameraMover::slingshotStep)
                ++slingshots[ObjectSpawner::kindNames[static_cast<std::size_t>(
                    ObjectSpawner::outcome(slingshotRandom.rangeInt(0, ObjectSpawner::rollLimit), level, true))]];
            chain(CameraMover::powerupOutcomes, mover.powerupOutcome(CameraMover::roll(random), level));
            chain(CameraMover::coinOutcomes, mover.coinOutcome(CameraMover::roll(random), level));
            chain(CameraMover::wallOutcomes, mover.wallOutcome(CameraMover::roll(random), level));
            chain(CameraMover::movingWallOutcomes, mover.movingWallOutcome(CameraMover::roll(random), level));
        }
        json += level > 0 ? ", " : "";
        json += "{\"level\": " + std::to_string(level) + ", \"counts\": " + countsJson(counts) + ", \"slingshots\": {";
        for (std::string_view n : ObjectSpawner::kindNames)
            json += (n == ObjectSpawner::kindNames[0] ? "\"" : ", \"") + std::string(n) + "\": " + std::to_string(slingshots[n]);
        json += "}}";
    }
    json += "]}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}

}  // namespace lv
