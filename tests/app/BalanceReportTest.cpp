// The balance report: every run of every skill is counted once in how runs end, and each level's lost flights are
// a share of the flights launched there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/BalanceReport.h"
#include "app/RunRecord.h"

namespace lv {
namespace {

TEST(BalanceReport, CountsEveryRunOnceAndLostFlightsAsAShareOfTheLevelsFlights) {
    constexpr int runs = 1;
    const std::vector<SkillBalance> skills{playAtSkill(0.4f, runs, 3), playAtSkill(1.0f, runs, 3)};
    const nlohmann::json report = nlohmann::json::parse(balanceJson(skills, runs, 3));
    EXPECT_EQ(report["runs"], runs);
    ASSERT_EQ(report["skills"].size(), 2u);
    EXPECT_DOUBLE_EQ(report["skills"][0]["skill"].get<double>(), 0.4);
    for (const nlohmann::json& skill : report["skills"]) {
        int ended = 0;
        for (const auto& [cause, byLevel] : skill["ends"].items()) {
            ASSERT_EQ(byLevel.size(), 6u) << cause;
            for (int n : byLevel) ended += n;
        }
        EXPECT_EQ(ended, runs);
        EXPECT_GE(skill["medianCatches"].get<double>(), 1.0);  // the first catch of a run always happens
        EXPECT_LE(skill["catchesP10"].get<double>(), skill["medianCatches"].get<double>());
        EXPECT_LE(skill["medianCatches"].get<double>(), skill["catchesP90"].get<double>());
        ASSERT_EQ(skill["levels"].size(), 6u);
        int flights = 0, lost = 0;
        for (const nlohmann::json& level : skill["levels"]) {
            const int f = level["flights"], l = level["lost"];
            EXPECT_LE(l, f);
            EXPECT_DOUBLE_EQ(level["lostShare"].get<double>(), f > 0 ? static_cast<double>(l) / f : 0.0);
            flights += f;
            lost += l;
        }
        // Every run ends with a flight that reached no slingshot, or with the ball in a slingshot's hold.
        EXPECT_GE(flights, runs);
        EXPECT_GE(lost, 1);
    }
}

// Runs started at a level fly there from their first launch: no flight is counted below it, every run ends at it or
// above, and the report says where its runs started.
TEST(BalanceReport, RunsStartedAtALevelAreFlownThereFromTheStart) {
    for (int level : {0, 3, 5}) {
        const SkillBalance b = playAtSkill(0.4f, 2, 5, level);
        int below = 0, at = 0, ended = 0;
        for (int l = 0; l < RunRecord::kLevels; ++l) (l < level ? below : at) += b.flights[l];
        for (const auto& [cause, byLevel] : b.ends)
            for (int l = 0; l < RunRecord::kLevels; ++l) {
                ended += byLevel[l];
                if (l < level) EXPECT_EQ(byLevel[l], 0) << "runs started at " << level << " ended at " << l << " by " << cause;
            }
        EXPECT_EQ(below, 0) << level;
        EXPECT_GE(b.flights[level], 2) << level;
        EXPECT_EQ(ended, 2) << level;
        EXPECT_EQ(nlohmann::json::parse(balanceJson({b}, 2, 5, level))["startLevel"], level);
    }
}

}  // namespace
}  // namespace lv
