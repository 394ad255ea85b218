// What one autoplayed run came to, and its line in the autoplay report.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace lv {

// One whole run, from the scene load to the touch that ends it.
struct RunRecord {
    int run = 0;
    std::uint64_t seed = 0;
    int score = 0;
    int catches = 0;   // course slingshots that caught the ball, the run's first catch included
    int launches = 0;  // flights: every launch, and every drop out of a slingshot
    int gems = 0;      // the value of the gems collected
    float maxHeight = 0.0f;
    // "fall", "spike", "laser"; or, for a run stopped by the frame limit, "limit" when it was still being caught
    // in the last ten seconds and "timeout" when it was not (stuck, or waiting for ever)
    std::string cause;
    long frames = 0;
    // Only on the line of a spending autoplayer (--autoplay-spend): the continues (paid or watched), the gems the
    // balance lost to them and to purchases, the purchases and the videos watched.
    bool spending = false;
    int continues = 0;
    int gemsSpent = 0;
    int purchases = 0;   // what the shop sold (looks and power-up units)
    int adsWatched = 0;  // rewarded videos watched to their reward (the gems panel's and the continue's)
    // For the balance report (not on the run's line): the level index the run ended at, and at each level the
    // flights launched there and those of them that reached no course slingshot.
    static constexpr int kLevels = 6;
    int endLevel = 0;
    std::array<int, kLevels> flightsAt{};
    std::array<int, kLevels> lostAt{};
};

// The run as one JSON line of the report.
std::string runJson(const RunRecord& r);

}  // namespace lv
