// The course generator's chains: what each roll selects at each level index, and the level index itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "course/CourseGenerator.h"
#include "platform/Random.h"
#include "screens/GameUI.h"
#include "shared/KeysForTools.h"

namespace lv {
namespace {

enum class Chain { Step, Powerup, Coin, Wall, MovingWall };

// The tag of what a roll r selects at level L, or "" for nothing.
std::string selected(const CourseGenerator& m, Chain chain, int r, int level) {
    auto name = [](auto const& names, int outcome) {
        return outcome == CourseGenerator::nothing ? std::string() : std::string(names[static_cast<std::size_t>(outcome)]);
    };
    switch (chain) {
        case Chain::Step:
            return name(CourseGenerator::stepOutcomes, m.stepOutcome(r, level));
        case Chain::Powerup:
            return name(CourseGenerator::powerupOutcomes, m.powerupOutcome(r, level));
        case Chain::Coin:
            return name(CourseGenerator::coinOutcomes, m.coinOutcome(r, level));
        case Chain::Wall:
            return name(CourseGenerator::wallOutcomes, m.wallOutcome(r, level));
        case Chain::MovingWall:
            return name(CourseGenerator::movingWallOutcomes, m.movingWallOutcome(r, level));
    }
    return "?";
}

struct RollRange {
    Chain chain;
    int level;
    int from, to;  // both included
    const char* expect;
};

TEST(CourseRolls, EachRollSelectsTheFirstTableAboveIt) {
    const CourseGenerator m;
    const RollRange cases[] = {
        // The wall chain at the lowest level.
        {Chain::Wall, 0, 0, 19, "Wall"},
        {Chain::Wall, 0, 20, 39, "WallBounce"},
        {Chain::Wall, 0, 40, 44, "Laser"},
        {Chain::Wall, 0, 45, 100, ""},
        {Chain::Wall, 4, 35, 69, "WallBounce"},
        {Chain::Wall, 4, 70, 99, "Laser"},
        // Gems: the third threshold (0) is below the second at the two lowest levels, so 40 and up is nothing.
        {Chain::Coin, 0, 0, 29, "Coin1"},
        {Chain::Coin, 0, 30, 39, "Coin2"},
        {Chain::Coin, 0, 40, 100, ""},
        {Chain::Coin, 1, 0, 24, "Coin1"},
        {Chain::Coin, 1, 25, 39, "Coin2"},
        {Chain::Coin, 1, 40, 100, ""},
        {Chain::Coin, 2, 15, 34, "Coin2"},
        {Chain::Coin, 2, 35, 39, "Coin3"},
        // From level 4 on the first gem never comes up.
        {Chain::Coin, 4, 0, 14, "Coin2"},
        {Chain::Coin, 4, 15, 39, "Coin3"},
        {Chain::Coin, 5, 0, 4, "Coin2"},
        {Chain::Coin, 5, 5, 39, "Coin3"},
        {Chain::Coin, 5, 40, 100, ""},
        // Power-ups: at level 2 the safety net's 35 is only 10 above gravity's 25; at level 5 70 to 99 is the spike.
        {Chain::Powerup, 0, 0, 4, "Magnet"},
        {Chain::Powerup, 0, 5, 9, "Shield"},
        {Chain::Powerup, 0, 10, 24, "Gravity"},
        {Chain::Powerup, 0, 25, 39, "Safe"},
        {Chain::Powerup, 0, 40, 44, "Double"},
        {Chain::Powerup, 0, 45, 54, "Aim"},
        {Chain::Powerup, 0, 55, 59, "Spike"},
        {Chain::Powerup, 0, 60, 100, ""},
        // Higher up the rarer ones come more often, the spike most of all.
        {Chain::Powerup, 4, 0, 14, "Magnet"},
        {Chain::Powerup, 4, 15, 19, "Shield"},
        {Chain::Powerup, 4, 20, 24, "Gravity"},
        {Chain::Powerup, 4, 25, 34, "Safe"},
        {Chain::Powerup, 4, 35, 59, "Double"},
        {Chain::Powerup, 4, 60, 69, "Aim"},
        {Chain::Powerup, 4, 70, 94, "Spike"},
        {Chain::Powerup, 4, 95, 100, ""},
        {Chain::Powerup, 2, 25, 34, "Safe"},
        {Chain::Powerup, 5, 60, 64, "Double"},
        {Chain::Powerup, 5, 70, 99, "Spike"},
        {Chain::Powerup, 5, 100, 100, ""},
        {Chain::MovingWall, 0, 0, 14, "RectangleWall"},
        {Chain::MovingWall, 0, 15, 29, "RectangleWallBounce"},
        {Chain::MovingWall, 0, 30, 100, ""},
        {Chain::MovingWall, 5, 0, 39, "RectangleWall"},
        {Chain::MovingWall, 5, 40, 79, "RectangleWallBounce"},
        {Chain::MovingWall, 5, 80, 100, ""},
        // A blocker takes the slingshot's place 5 times in 101, at every level.
        {Chain::Step, 0, 0, 4, "Blocker"},
        {Chain::Step, 0, 5, 100, "Slingshot"},
    };
    for (const RollRange& c : cases)
        for (int r = c.from; r <= c.to; ++r)
            EXPECT_EQ(selected(m, c.chain, r, c.level), c.expect)
                << "chain " << static_cast<int>(c.chain) << " level " << c.level << " roll " << r;
}

TEST(CourseRolls, ARollOf100SpawnsNoItemAtAnyLevel) {
    const CourseGenerator m;
    for (int level = 0; level <= GameUIShared::maxLevel; ++level)
        for (Chain chain : {Chain::Powerup, Chain::Coin, Chain::Wall, Chain::MovingWall})
            EXPECT_EQ(selected(m, chain, 100, level), "") << "chain " << static_cast<int>(chain) << " level " << level;
}

TEST(CourseRolls, RollsCoverZeroTo100BothIncluded) {
    Random random(11);
    int lowest = 1000, highest = -1;
    for (int i = 0; i < 20000; ++i) {
        const int r = CourseGenerator::roll(random);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 100);
}

TEST(CourseRolls, LevelIndexFollowsTheBandAndStopsAtFive) {
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {5, 4}, {6, 5}, {7, 5}, {9, 5}, {40, 5}};
    for (auto [height, level] : cases) {
        GameUIShared band;
        band.height = height;
        EXPECT_EQ(band.levelIndex(), level) << "height " << height;
    }
}

}  // namespace
}  // namespace lv
