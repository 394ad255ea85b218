// The course of the day's calendar and seeds: dates in UTC to day numbers and back, strict date reading, and seeds
// that are the day's alone.
#include <gtest/gtest.h>

#include <set>

#include "shared/DailyCourse.h"

namespace lv {
namespace {

TEST(DailyCalendar, DatesAndDayNumbersAgreeBothWays) {
    struct Case {
        const char* date;
        int day;
    };
    // Counted by hand from 2001-01-01 (day 0): 365 days a year and a day more after each 29 February.
    const Case cases[] = {
        {"2001-01-02", 1},    {"2001-12-31", 364},  {"2002-01-01", 365},  {"2004-02-29", 1154},
        {"2004-03-01", 1155}, {"2024-01-01", 8400}, {"2027-01-01", 9496}, {"2027-01-02", 9497},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daily::parseDate(c.date), c.day) << c.date;
        EXPECT_EQ(daily::dateOf(c.day), c.date) << c.day;
    }
}

TEST(DailyCalendar, ADayRunsFromMidnightToMidnightUtc) {
    constexpr std::int64_t jan2nd2027 = 1798848000;  // 2027-01-02 00:00:00 UTC
    EXPECT_EQ(daily::dayOf(jan2nd2027 - 1), 9496);
    EXPECT_EQ(daily::dayOf(jan2nd2027), 9497);
    EXPECT_EQ(daily::dayOf(jan2nd2027 + 86399), 9497);
    EXPECT_EQ(daily::dayOf(jan2nd2027 + 86400), 9498);
    EXPECT_EQ(daily::dayOf(daily::noonOf(9497)), 9497);
    EXPECT_EQ(daily::dayOf(0), 0) << "before 2001 there is no course of the day";
}

TEST(DailyCalendar, OnlyAWholeDateFromTheSecondOf2001IsRead) {
    for (const char* text : {"2001-01-01", "2023-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-02", "20270102",
                             "2027/01/02", " 2027-01-02", "2027-01-02 ", "2027-01-0x", "", "1999-12-31"})
        EXPECT_FALSE(daily::parseDate(text)) << '"' << text << '"';
    EXPECT_EQ(daily::parseDate("2024-02-29"), 8459);
    EXPECT_EQ(daily::parseDate("9999-12-31"), 2921573);
}

TEST(DailySeeds, EachDayAndEachPartOfAStepHasItsOwnSeedThatNeverChanges) {
    // Pinned: a change here gives every player another course on every day, and old replays of days' runs stop
    // playing the same.
    EXPECT_EQ(daily::seedOf(9497), 10532588711255303231ull);
    std::set<std::uint64_t> seeds;
    for (int day : {9496, 9497, 9498})
        for (int step = 0; step < 50; ++step)
            for (int part = DailyDice::Place; part <= DailyDice::Layout; ++part) seeds.insert(daily::partSeed(day, step, part));
    EXPECT_EQ(seeds.size(), 3u * 50u * 7u);
    EXPECT_NE(daily::seedOf(9497), daily::seedOf(9498));
}

}  // namespace
}  // namespace lv
