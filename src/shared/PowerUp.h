// The power-ups: one enum and one table that says, for each, everything the game derives from it (its pick-up on
// the course and its chances there, its stock and free unit in the store, its price, how long it runs, its look and
// badge, and its places in the pause panel and the shop, the course's roll and the pick-up effects). What started
// one and why one ended.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Colour.h"
#include "platform/SpriteShape.h"

namespace lv {

// In the order the pause panel gives them to the ball when it closes: double gems first, the safety net last.
enum class PowerUp { Double, Aim, Shield, Magnet, Gravity, Safety };
inline constexpr std::size_t kPowerUpCount = 6;

struct PowerUpDef {
    PowerUp kind;
    const char* record;         // its name in the flight record
    std::string_view tag;       // the tag of its pick-up on the course (a replay's and a dump's name for it)
    std::string_view shopItem;  // its name in the shop's purchase record
    // Its keys in the store, which saved games already hold: the units owned, and 1 once the shop's free first unit
    // has been taken.
    std::string_view stockKey;
    std::string_view freeKey;
    int price;        // every unit in the shop after the free first one
    float seconds;    // how long it runs (the aimer's caller may say otherwise)
    float fadeAfter;  // when its display starts to fade; 0: it does not fade
    // Its one look, wherever it is shown (the pick-up, the pause panel, the shop, the badges): name, icon (with the
    // icon's parameter) and colour.
    const char* name;
    SpriteShape icon;
    float iconParam;
    Colour32 colour;
    const char* badge;   // the badge's text while it runs, short for the badge's line
    int badgePlace;      // its line among the badges, top to bottom; -1: shown on its own tag
    int place;           // its button on the pause panel and its card in the shop, in reading order
    const char* button;  // the pause panel's button, by name
    int courseOutcome;   // its outcome in the course's power-up roll
    // Its chances on the course by level index: cumulative thresholds in the power-up roll, where the roll takes the
    // first outcome, in the order of courseOutcome, whose threshold is above it (the hazards in a power-up's place
    // come after them all).
    std::array<int, 6> chances;
    int pickUpEffect;     // its sparkle among the ball's pick-up effects (the gems' come first)
    int shopEffect;       // its burst among the shop's buy effects
    int autoplayerWants;  // how far the autoplayer goes out of its way for its pick-up, 0 to 3
};

inline constexpr std::array<PowerUpDef, kPowerUpCount> kPowerUps{{
    {PowerUp::Double,
     "double",
     "Double",
     "double",
     "amountOfDoubles",
     "gotFreeDouble",
     25,
     15.0f,
     10.0f,
     "x2 GEMS",
     SpriteShape::Diamond,
     0.0f,
     {255, 200, 40, 255},
     "x2 GEMS",
     -1,
     1,
     "Choose Double",
     4,
     {45, 50, 50, 55, 60, 65},
     4,
     1,
     2},
    {PowerUp::Aim,
     "aim",
     "Aim",
     "aimer",
     "amountOfAimers",
     "gotFreeAimer",
     10,
     20.0f,
     0.0f,
     "AIMER",
     SpriteShape::Cross,
     0.14f,
     {17, 245, 216, 255},
     "AIM",
     3,
     0,
     "Choose Aimer",
     5,
     {55, 60, 60, 65, 70, 70},
     5,
     0,
     1},
    {PowerUp::Shield,
     "shield",
     "Shield",
     "shield",
     "amountOfShields",
     "gotFreeShield",
     35,
     20.0f,
     0.0f,
     "SHIELD",
     SpriteShape::Heart,
     0.0f,
     {60, 150, 255, 255},
     "SHIELD",
     0,
     2,
     "Choose Shield",
     1,
     {10, 10, 20, 20, 20, 20},
     7,
     2,
     3},
    {PowerUp::Magnet,
     "magnet",
     "Magnet",
     "magnet",
     "amountOfMagnets",
     "gotFreeMagnet",
     35,
     15.0f,
     0.0f,
     "MAGNET",
     SpriteShape::Star,
     4.0f,
     {255, 70, 95, 255},
     "MAGNET",
     1,
     3,
     "Choose Magnet",
     0,
     {5, 5, 10, 10, 15, 15},
     6,
     2,
     1},
    {PowerUp::Gravity,
     "gravity",
     "Gravity",
     "gravity",
     "amountOfGravitys",
     "gotFreeGravity",
     50,
     15.0f,
     0.0f,
     "GRAVITY",
     SpriteShape::Triangle,
     0.0f,
     {176, 90, 255, 255},
     "GRAVITY",
     2,
     4,
     "Choose Gravity",
     2,
     {25, 25, 25, 25, 25, 25},
     8,
     2,
     0},
    // The net times itself: it waits 15 seconds under the ball, then fades for 5.
    {PowerUp::Safety,
     "safety",
     "Safe",
     "safety",
     "amountOfSafetys",
     "gotFreeSafety",
     50,
     20.0f,
     15.0f,
     "SAFETY NET",
     SpriteShape::Stripes,
     3.0f,
     {67, 255, 140, 255},
     "NET",
     4,
     5,
     "Choose Safety",
     3,
     {40, 40, 35, 35, 35, 35},
     3,
     2,
     2},
}};

constexpr const PowerUpDef& powerUp(PowerUp kind) {
    return kPowerUps[static_cast<std::size_t>(kind)];
}
constexpr std::size_t index(PowerUp kind) {
    return static_cast<std::size_t>(kind);
}

// How many power-ups have a line among the badges.
constexpr int badgeLines() {
    int n = 0;
    for (const PowerUpDef& d : kPowerUps) n += d.badgePlace >= 0;
    return n;
}

// The power-up at a place of the pause panel and the shop.
constexpr PowerUp atPlace(int place) {
    for (const PowerUpDef& d : kPowerUps)
        if (d.place == place) return d.kind;
    return PowerUp::Safety;
}

// What started a power-up: a pick-up on the course, a unit spent from the pause panel, a continue, or the grant
// at the start of a run.
enum class PowerUpSource { Pickup, Panel, Continue, RunStart };

// Why a power-up ended: its time ran out, it was used up (a shield that saved the ball, a net that caught it), a new
// start of the same power-up replaced it, or the scene was built anew for the next run while it ran.
enum class PowerUpEnd { Expired, Used, Replaced, Reload };

// Their names in the flight record.
constexpr const char* recordName(PowerUp kind) {
    return powerUp(kind).record;
}
constexpr const char* recordName(PowerUpSource source) {
    constexpr const char* names[] = {"pickup", "panel", "continue", "runStart"};
    return names[static_cast<int>(source)];
}
constexpr const char* recordName(PowerUpEnd reason) {
    constexpr const char* names[] = {"expired", "used", "replaced", "reload"};
    return names[static_cast<int>(reason)];
}

// Every place in the table is used once: a new power-up that forgets one fails the build.
namespace powerUpChecks {
constexpr bool placesAreOneEach(int PowerUpDef::*place, int first, int count) {
    for (int p = first; p < first + count; ++p) {
        int n = 0;
        for (const PowerUpDef& d : kPowerUps) n += d.*place == p;
        if (n != 1) return false;
    }
    return true;
}
constexpr bool kindsInOrder() {
    for (std::size_t i = 0; i < kPowerUps.size(); ++i)
        if (index(kPowerUps[i].kind) != i) return false;
    return true;
}
// A tag or a key shared by two power-ups would mix up their pick-ups or their saved stocks.
constexpr bool namesAreOneEach() {
    for (const PowerUpDef& a : kPowerUps)
        for (const PowerUpDef& b : kPowerUps) {
            if (a.kind == b.kind) continue;
            for (std::string_view x : {a.tag, a.stockKey, a.freeKey})
                for (std::string_view y : {b.tag, b.stockKey, b.freeKey})
                    if (x == y) return false;
        }
    return true;
}
// Along the roll the thresholds never fall at any level: one below the power-up before it would never be rolled.
constexpr bool chancesRise() {
    for (std::size_t level = 0; level < kPowerUps[0].chances.size(); ++level) {
        int below = 0;
        for (int at = 0; at < static_cast<int>(kPowerUpCount); ++at)
            for (const PowerUpDef& d : kPowerUps)
                if (d.courseOutcome == at) {
                    if (d.chances[level] < below) return false;
                    below = d.chances[level];
                }
    }
    return true;
}
static_assert(kindsInOrder(), "the table stands in the order of the enum");
static_assert(namesAreOneEach(), "every power-up has its own tag and keys");
static_assert(chancesRise(), "the chances rise along the course's power-up roll");
static_assert(placesAreOneEach(&PowerUpDef::place, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::courseOutcome, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::badgePlace, 0, badgeLines()));
static_assert(placesAreOneEach(&PowerUpDef::pickUpEffect, 3, static_cast<int>(kPowerUpCount)));
}  // namespace powerUpChecks

}  // namespace lv
