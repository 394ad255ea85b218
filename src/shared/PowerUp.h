// The power-ups: one enum and one table that says, for each, everything the game derives from it (its pick-up on
// the course, its stock and free unit in the store, its price, how long it runs, its badge, and its places in the
// pause panel, the shop, the course's roll and the pick-up effects). What started one and why one ended.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Colour.h"
#include "shared/PrefKeys.h"
#include "shared/Tags.h"

namespace lv {

// In the order the pause panel gives them to the ball when it closes: double gems first, the safety net last.
enum class PowerUp { Double, Aim, Shield, Magnet, Gravity, Safety };
inline constexpr std::size_t kPowerUpCount = 6;

struct PowerUpDef {
    PowerUp kind;
    const char* record;         // its name in the flight record
    std::string_view tag;       // the tag of its pick-up on the course
    std::string_view shopItem;  // its name in the shop's purchase record
    std::string_view stockKey;  // the units owned, in the store
    std::string_view freeKey;   // stored 1 once the shop's free first unit has been taken
    int price;                  // every unit in the shop after the free first one
    float seconds;              // how long it runs (the aimer's caller may say otherwise)
    float fadeAfter;            // when its display starts to fade; 0: it does not fade
    const char* badge;          // the badge's text while it runs
    Colour32 badgeColour;       // the badge's colour: the pick-up's, so a line reads as what started it
    int badgePlace;             // its line among the badges, top to bottom; -1: shown on its own tag
    int panelPlace;             // its button on the pause panel, left to right, then the second row
    int shopPlace;              // its card in the shop, in the same reading order
    int courseOutcome;          // its outcome in the course's power-up roll
    int pickUpEffect;           // its sparkle among the ball's pick-up effects (the gems' come first)
    int shopEffect;             // its burst among the shop's buy effects
};

inline constexpr std::array<PowerUpDef, kPowerUpCount> kPowerUps{{
    {PowerUp::Double,
     "double",
     tags::Double,
     "double",
     keys::amountOfDoubles,
     keys::gotFreeDouble,
     25,
     15.0f,
     10.0f,
     "x2 GEMS",
     {255, 157, 0, 255},
     -1,
     1,
     1,
     4,
     4,
     1},
    {PowerUp::Aim,
     "aim",
     tags::Aim,
     "aimer",
     keys::amountOfAimers,
     keys::gotFreeAimer,
     10,
     20.0f,
     0.0f,
     "AIM",
     {17, 245, 216, 255},
     3,
     0,
     0,
     5,
     5,
     0},
    {PowerUp::Shield,
     "shield",
     tags::Shield,
     "shield",
     keys::amountOfShields,
     keys::gotFreeShield,
     35,
     20.0f,
     0.0f,
     "SHIELD",
     {60, 150, 255, 255},
     0,
     2,
     2,
     1,
     7,
     2},
    {PowerUp::Magnet,
     "magnet",
     tags::Magnet,
     "magnet",
     keys::amountOfMagnets,
     keys::gotFreeMagnet,
     35,
     15.0f,
     0.0f,
     "MAGNET",
     {255, 70, 95, 255},
     1,
     3,
     3,
     0,
     6,
     2},
    {PowerUp::Gravity,
     "gravity",
     tags::Gravity,
     "gravity",
     keys::amountOfGravitys,
     keys::gotFreeGravity,
     50,
     15.0f,
     0.0f,
     "GRAVITY",
     {176, 90, 255, 255},
     2,
     4,
     5,
     2,
     8,
     2},
    // The net times itself: it waits 15 seconds under the ball, then fades for 5.
    {PowerUp::Safety,
     "safety",
     tags::Safe,
     "safety",
     keys::amountOfSafetys,
     keys::gotFreeSafety,
     50,
     20.0f,
     15.0f,
     "NET",
     {67, 255, 140, 255},
     4,
     5,
     4,
     3,
     3,
     2},
}};

constexpr const PowerUpDef& powerUp(PowerUp kind) {
    return kPowerUps[static_cast<std::size_t>(kind)];
}
constexpr std::size_t index(PowerUp kind) {
    return static_cast<std::size_t>(kind);
}

// The power-up at a place of the pause panel or the shop.
constexpr PowerUp atPanelPlace(int place) {
    for (const PowerUpDef& d : kPowerUps)
        if (d.panelPlace == place) return d.kind;
    return PowerUp::Safety;
}
constexpr PowerUp atShopPlace(int place) {
    for (const PowerUpDef& d : kPowerUps)
        if (d.shopPlace == place) return d.kind;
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
static_assert(kindsInOrder(), "the table stands in the order of the enum");
static_assert(placesAreOneEach(&PowerUpDef::panelPlace, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::shopPlace, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::courseOutcome, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::pickUpEffect, 3, static_cast<int>(kPowerUpCount)));
}  // namespace powerUpChecks

}  // namespace lv
