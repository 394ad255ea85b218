// The designer's course report, run as the program: per level, how often each course-step outcome came up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "course/CourseGenerator.h"
#include "screens/GameUI.h"

namespace lv {
namespace {

// Every test here gets its report through this helper. A nonzero exit code is recorded without
// stopping the test, so the output is still returned and parsing it may then throw.
std::string run(const std::string& args) {
    const test::ProgramRun r = test::runProgram("--course-report " + args);
    EXPECT_EQ(r.exitCode, 0) << args;
    return r.output;
}

using Counts = std::map<std::string, long long>;

// The counts of each level, in the order the levels appear.
std::vector<std::pair<int, Counts>> levels(const std::string& json) {
    std::vector<std::pair<int, Counts>> out;
    const nlohmann::json report = nlohmann::json::parse(json);
    // The loop walks a reference into `report`, which is why the parsed document is held in a
    // named local: parsed inside the loop header, it could be gone before the first pass.
    for (const nlohmann::json& level : report["levels"]) {
        Counts counts;
        for (const auto& [name, n] : level["counts"].items()) counts[name] = n.get<long long>();
        out.emplace_back(level["level"].get<int>(), counts);
    }
    return out;
}

TEST(CourseReport, CountsEveryChainAtEveryLevelAsTheRollsWouldSelect) {
    constexpr int kSteps = 20000;
    const std::string json = run("--steps 20000 --seed 5");
    ASSERT_EQ(nlohmann::json::parse(json)["steps"], 20000) << json;
    const auto got = levels(json);
    // This has to stop the test on failure, because the last loop indexes entries 0 to 5
    // unchecked.
    ASSERT_EQ(got.size(), 6u);

    const CourseGenerator m;
    for (auto& [level, counts] : got) {
        // All chains share one map, so an outcome name must not repeat between them: 2 step, 7
        // power-up, 3 gem, 3 wall and 2 moving-wall names make 17.
        EXPECT_EQ(counts.size(), 17u);
        // What each chain selects for every one of the 101 rolls at this level: the exact chances.
        struct Chain {
            std::vector<std::string_view> names;
            std::function<int(int)> select;
        };
        // Each names list must be paired with the function whose result indexes it, since `hits`
        // is filled by outcome and read back by name position.
        const Chain chains[] = {
            {{CourseGenerator::stepOutcomes.begin(), CourseGenerator::stepOutcomes.end()},
             [&](int r) { return m.stepOutcome(r, level); }},
            {{CourseGenerator::powerupOutcomes.begin(), CourseGenerator::powerupOutcomes.end()},
             [&](int r) { return m.powerupOutcome(r, level); }},
            {{CourseGenerator::coinOutcomes.begin(), CourseGenerator::coinOutcomes.end()},
             [&](int r) { return m.coinOutcome(r, level); }},
            {{CourseGenerator::wallOutcomes.begin(), CourseGenerator::wallOutcomes.end()},
             [&](int r) { return m.wallOutcome(r, level); }},
            {{CourseGenerator::movingWallOutcomes.begin(), CourseGenerator::movingWallOutcomes.end()},
             [&](int r) { return m.movingWallOutcome(r, level); }},
        };
        for (const Chain& chain : chains) {
            std::vector<int> hits(chain.names.size(), 0);
            int nothing = 0;
            for (int r = 0; r < CourseGenerator::rollLimit; ++r) {
                const int o = chain.select(r);
                // Tested before the cast, because this value is not a position in the names.
                if (o == CourseGenerator::nothing)
                    ++nothing;
                else
                    ++hits[static_cast<std::size_t>(o)];
            }
            long long sum = 0;
            for (std::size_t i = 0; i < chain.names.size(); ++i) {
                const std::string name(chain.names[i]);
                ASSERT_EQ(counts.count(name), 1u) << name;
                const long long n = counts.at(name);
                sum += n;
                const double p = hits[i] / 101.0;
                // An outcome no roll selects must be exactly absent; the tolerance below would let
                // one stray count through.
                if (hits[i] == 0) {
                    EXPECT_EQ(n, 0) << name << " at level " << level;
                } else {
                    // The spread of a binomial count. For 5 rolls in 101, 20000 steps give about
                    // 990 expected and a sigma of about 30.7, so counts from 836 to 1144 pass.
                    const double sigma = std::sqrt(kSteps * p * (1.0 - p));
                    EXPECT_NEAR(static_cast<double>(n), kSteps * p, 5.0 * sigma + 1.0) << name << " at level " << level;
                }
            }
            // With the rolls that select nothing, each chain accounts for every step.
            if (nothing == 0)
                EXPECT_EQ(sum, kSteps) << chain.names[0] << " at level " << level;
            else
                EXPECT_LT(sum, kSteps) << chain.names[0] << " at level " << level;
        }
    }
    // The chances above were worked out from whatever level each entry claimed, so this rules out
    // repeated or misordered levels.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)].first, i);
}

TEST(CourseReport, TheSameSeedGivesTheSameReport) {
    const std::string a = run("--steps 2000 --seed 42");
    // The whole output is compared, so it must hold nothing that varies between runs, such as a
    // time.
    EXPECT_EQ(a, run("--steps 2000 --seed 42"));
    EXPECT_NE(a, run("--steps 2000 --seed 43"));
    // Without a seed the generator starts from 1; without a step count each level gets 1000 steps.
    EXPECT_EQ(run(""), run("--steps 1000 --seed 1"));
    EXPECT_EQ(nlohmann::json::parse(run(""))["steps"], 1000);
}

}  // namespace
}  // namespace lv
