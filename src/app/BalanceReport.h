// --balance-report: the course's difficulty as a curve over the player's skill, for a designer to read.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/RunRecord.h"

namespace lv {

// What the runs at one skill came to.
struct SkillBalance {
    float skill = 0.0f;
    int runs = 0;
    CatchSpread catches;
    // How runs ended ("fall", "spike", "laser", "limit", "timeout"), counted by the level index they ended at.
    std::map<std::string, std::array<int, RunRecord::kLevels>> ends;
    std::array<int, RunRecord::kLevels> flights{};
    std::array<int, RunRecord::kLevels> lost{};
};

// The skills the report plays at.
inline constexpr std::array<float, 4> kBalanceSkills{0.4f, 0.6f, 0.8f, 1.0f};

// Plays `runs` whole runs with the autoplayer at `skill`, in a fresh session seeded with `seed`, headless, each
// run started at the level index `startLevel`.
SkillBalance playAtSkill(float skill, int runs, std::uint64_t seed, int startLevel = 0);

// The report as JSON text: per skill the catches, the ends by level and the share of flights lost at each level.
std::string balanceJson(const std::vector<SkillBalance>& skills, int runs, std::uint64_t seed, int startLevel = 0);

// --headless --balance-report [--runs N] [--seed S] [--start-level L]
int runBalanceReport(const AppOptions& options);

}  // namespace lv
