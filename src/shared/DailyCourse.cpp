// Day numbers and dates, the day's seeds and dice, and the day's best in the store.
#include "shared/DailyCourse.h"

#include <cstdio>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

namespace daily {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil calendar algorithms): integer
// arithmetic only.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its very end and January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so years below zero are shifted first to round down to their
    // 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 2001-01-01 becomes year 2000, era 5, day 306 of it: 730485 + 306 - 719468 = 11323.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

constexpr std::int64_t kEpochDay = dayZeroUtc / secondsPerDay;  // 2001-01-01 counted from 1970-01-01

// Each step can be undone, so different inputs never give the same result.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Anything before day zero gives 0, as day zero itself does; DailyDice takes 0 to mean that no
// day's course is on.
int dayOf(std::int64_t utcSeconds) {
    if (utcSeconds < dayZeroUtc) return 0;
    return static_cast<int>((utcSeconds - dayZeroUtc) / secondsPerDay);
}

std::optional<int> dayOf(int year, int month, int dayOfMonth) {
    if (year < 2001 || year > 9999 || month < 1 || month > 12 || dayOfMonth < 1) return std::nullopt;
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(dayOfMonth));
    // A day past the month's end comes back as another date.
    const Civil back = civilFromDays(days);
    // 2023-02-30 comes back as 2023-03-02 and is refused here.
    if (back.year != year || back.month != static_cast<unsigned>(month) || back.day != static_cast<unsigned>(dayOfMonth))
        return std::nullopt;
    const std::int64_t day = days - kEpochDay;
    // 2001-01-01 is refused too, since its number would be 0; the first date accepted is
    // 2001-01-02, day 1.
    if (day < 1) return std::nullopt;
    return static_cast<int>(day);
}

// Only the exact ten-character form with its leading zeros passes; whether the date exists is left
// to dayOf.
std::optional<int> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t c = starts[i]; c < starts[i] + lengths[i]; ++c) {
            if (text[c] < '0' || text[c] > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (text[c] - '0');
        }
    return dayOf(parts[0], parts[1], parts[2]);
}

std::string dateOf(int day) {
    const Civil c = civilFromDays(kEpochDay + day);
    char out[16];
    std::snprintf(out, sizeof out, "%04lld-%02u-%02u", static_cast<long long>(c.year), c.month, c.day);
    return out;
}

// Half a day from either midnight, so dayOf gives the same day back for any day from 0 up.
std::int64_t noonOf(int day) {
    return dayZeroUtc + static_cast<std::int64_t>(day) * secondsPerDay + secondsPerDay / 2;
}

std::uint64_t seedOf(int day) {
    return mix(0x4C554D4956415844ull + static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) * 0x9E3779B97F4A7C15ull);
}

std::uint64_t partSeed(int day, int step, int part) {
    // Step 2, part 3 gives 19. The numbers stay distinct only while part is below 8: part 8 of
    // step 1 would equal part 0 of step 2.
    const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::uint32_t>(step)) * 8u + static_cast<std::uint32_t>(part);
    return mix(seedOf(day) ^ mix(n + 0x632BE59BD9B4E019ull));
}

std::string bestKey(int day) {
    return std::string(keys::dailyBest) + std::to_string(day);
}

int bestOf(const PrefStore& store, int day) {
    return store.getInt(bestKey(day));
}

}  // namespace daily

void DailyDice::beginRun(int day) {
    day_ = day;
    laying_ = false;
    laid_.clear();
}

// Reseeding for each part keeps the number of draws made in one part from shifting the next. The
// reference is to the shared dice_, so the following call reseeds it under anyone still holding
// it.
Random& DailyDice::beginPart(int step, Part part) {
    dice_.reseed(daily::partSeed(day_, step, part));
    laying_ = true;
    return dice_;
}

// The new object's own id is recorded because laidByStep looks only at roots: if the object is
// later detached from its parent, it still counts as laid.
void DailyDice::layWith(const GameObject& parent, std::uint64_t id) {
    if (day_ != 0 && laidByStep(parent)) laid_.push_back(id);
}

bool DailyDice::laidByStep(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent()) root = root->parent();
    for (std::uint64_t id : laid_)
        if (id == root->id()) return true;
    return false;
}

Random& DailyDice::forObject(Scene& scene, const GameObject& object) {
    if (day_ == 0) return scene.random();
    // While a part is being laid every object draws from the day's dice, afterwards only those
    // under a laid root. They share one sequence, so an extra draw changes all later ones in that
    // part.
    return laying_ || laidByStep(object) ? dice_ : scene.random();
}

Random& DailyDice::forContact(Scene& scene, const GameObject& object) {
    if (day_ == 0) return scene.random();
    // The bits of where it stands: the same nudge for the same place, whenever the contact comes.
    const Vec3 at = object.position();
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &at.x, sizeof x);
    std::memcpy(&y, &at.y, sizeof y);
    // x fills the high half and y the low. Reseeding on every call makes the draws independent of
    // earlier contacts, and leaves dice_ untouched, so the moment of a contact can't alter the
    // course.
    contact_.reseed(daily::seedOf(day_) ^ (static_cast<std::uint64_t>(x) << 32 | y));
    return contact_;
}

Random& courseDice(Scene& scene, const GameObject& object) {
    return runState(scene).daily().course.forObject(scene, object);
}

Random& contactDice(Scene& scene, const GameObject& object) {
    return runState(scene).daily().course.forContact(scene, object);
}

}  // namespace lv
