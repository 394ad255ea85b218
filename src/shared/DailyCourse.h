// The course of the day: day numbers and their dates in UTC, the day's seed, the dice the day's course is drawn
// with, and the best score kept for each day.
//
// A day's course is the same for every player: each part of each course step (where the step stands, and each of
// its five rolls) is drawn from a generator seeded by the day, the step and the part alone, and what the step
// lays draws its own looks and hazards from it in the order it was laid. The nudges the placement checks give on
// contact are drawn from the day and the nudged object's position, so the order contacts come in changes nothing.
// Moving things move from when they are laid, so where a sliding wall stands when the player arrives is the
// player's own; and the height band, which picks the tables, is the ball's.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Random.h"

namespace lv {

class GameObject;
class PrefStore;
class Scene;

namespace daily {

// Day numbers count whole days from 2001-01-01 00:00 UTC. Day 0 is no course of the day: the first is day 1.
inline constexpr std::int64_t dayZeroUtc = 978307200;  // 2001-01-01 00:00 UTC, in seconds since 1970
inline constexpr std::int64_t secondsPerDay = 86400;
// The panel's history: today and the 29 days before it.
inline constexpr int historyDays = 30;

// The day of a UTC time (0 before day 1).
int dayOf(std::int64_t utcSeconds);
// The day of a date, or nothing for a date that is not one or lies before 2001-01-02.
std::optional<int> dayOf(int year, int month, int dayOfMonth);
// "YYYY-MM-DD" read strictly (four, two and two digits); nothing when it is not a date of the course of the day.
std::optional<int> parseDate(std::string_view text);
// The day as "YYYY-MM-DD".
std::string dateOf(int day);
// Noon of the day, in seconds since 1970: the clock a fixed date sets.
std::int64_t noonOf(int day);
// The day's seed, and the seed of one part of one step of its course: integer arithmetic alone, the same on
// every platform.
std::uint64_t seedOf(int day);
std::uint64_t partSeed(int day, int step, int part);

// The best score kept for a day, and the key it is kept under.
std::string bestKey(int day);
int bestOf(const PrefStore& store, int day);

}  // namespace daily

// Owned by the course generator while a day's course is laid; the session's state keeps it between frames.
class DailyDice {
public:
    // The parts of a course step, each drawn from its own seed.
    enum Part : int { Place = 0, Step, PowerUp, Gem, Wall, MovingWall, Layout };

    // A new scene's run: the day whose course it climbs (0: a course of chance).
    void beginRun(int day);
    int day() const { return day_; }

    // The generator starts the part of a step: the draws from here on are that part's, and whatever it spawns
    // meanwhile belongs to the step (until the next step begins).
    Random& beginPart(int step, Part part);
    void beginStep() { laid_.clear(); }
    void endPart() { laying_ = false; }
    void lay(std::uint64_t id) {
        if (day_ != 0) laid_.push_back(id);
    }
    // What an object laid by the step spawns (an orbiting spike) belongs to it too.
    void layWith(const GameObject& parent, std::uint64_t id);

    // The generator an object's own draws come from: the day's dice for what the day's course laid (and anything
    // spawned while a part is being drawn), the run's generator otherwise.
    Random& forObject(Scene& scene, const GameObject& object);
    // A contact's draw: from the day and where the object stands, in a day's course.
    Random& forContact(Scene& scene, const GameObject& object);

private:
    bool laidByStep(const GameObject& object) const;

    int day_ = 0;
    bool laying_ = false;
    Random dice_;
    Random contact_;
    std::vector<std::uint64_t> laid_;  // the roots of what the current step laid
};

// Shorthands for the course's components.
Random& courseDice(Scene& scene, const GameObject& object);
Random& contactDice(Scene& scene, const GameObject& object);

}  // namespace lv
