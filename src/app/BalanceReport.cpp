// The balance report: the same course seed played by the autoplayer at several skills, and what each skill came to.
#include "app/BalanceReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "shared/RunState.h"

namespace lv {

namespace {
// Stands in when the options give a run count of zero or less.
constexpr int kDefaultRuns = 20;
}  // namespace

// One session plays the whole batch. The callback sums each finished run into `out`, and the catch
// counts wait in a vector because the spread needs the complete set.
SkillBalance playAtSkill(float skill, int runs, std::uint64_t seed, int startLevel) {
    SkillBalance out;
    out.skill = skill;
    GameSession session(SessionConfig{.dataDir = {}, .inMemoryStore = true, .seed = seed});
    AutoplayConfig config;
    config.runs = runs;
    config.seed = seed;
    config.skill = skill;
    config.startLevel = startLevel;
    std::vector<int> catches;
    // Naming the causes up front gives each a zeroed row, so the JSON lists a cause even when no
    // run ended that way.
    for (const char* cause : {"fall", "spike", "laser", "limit", "timeout"}) out.ends[cause] = {};
    playAutoplayRuns(session, config, [&](const RunRecord& r) {
        ++out.runs;
        catches.push_back(r.catches);
        // The clamp keeps the index inside the array: an end level of kLevels or more is counted
        // in the last slot, a negative one in slot 0.
        out.ends[r.cause][std::clamp(r.endLevel, 0, RunRecord::kLevels - 1)] += 1;
        for (int l = 0; l < RunRecord::kLevels; ++l) {
            out.flights[l] += r.flightsAt[l];
            out.lost[l] += r.lostAt[l];
        }
    });
    out.catches = catchSpread(catches);
    return out;
}

std::string balanceJson(const std::vector<SkillBalance>& skills, int runs, std::uint64_t seed, int startLevel) {
    nlohmann::json rows = nlohmann::json::array();
    for (const SkillBalance& b : skills) {
        nlohmann::json ends = nlohmann::json::object();
        for (const auto& [cause, byLevel] : b.ends) ends[cause] = byLevel;
        nlohmann::json levels = nlohmann::json::array();
        for (int l = 0; l < RunRecord::kLevels; ++l) {
            const int f = b.flights[l];
            // With 3 of 12 flights lost the share is 0.25. A level that saw no flights gets 0.0
            // instead of a division by zero.
            levels.push_back({{"level", l},
                              {"flights", f},
                              {"lost", b.lost[l]},
                              {"lostShare", f > 0 ? static_cast<double>(b.lost[l]) / f : 0.0}});
        }
        // Widened to double, 0.4f would print as 0.4000000059604645; rounding to hundredths gives
        // 0.4.
        rows.push_back({{"skill", std::round(b.skill * 100.0) / 100.0},
                        {"runs", b.runs},
                        {"medianCatches", b.catches.median},
                        {"catchesP10", b.catches.p10},
                        {"catchesP90", b.catches.p90},
                        {"ends", ends},
                        {"levels", levels}});
    }
    return nlohmann::json{{"runs", runs}, {"seed", seed}, {"startLevel", startLevel}, {"skills", rows}}.dump(2);
}

int runBalanceReport(const AppOptions& options) {
    const int runs = options.runs > 0 ? options.runs : kDefaultRuns;
    const std::uint64_t seed = options.seed.value_or(1);
    std::vector<SkillBalance> skills;
    // The same seed and start level go to each skill, so the rows differ by the player and not by
    // the setup.
    for (float skill : kBalanceSkills) skills.push_back(playAtSkill(skill, runs, seed, options.startLevel));
    std::printf("%s\n", balanceJson(skills, runs, seed, options.startLevel).c_str());
    return 0;
}

}  // namespace lv
