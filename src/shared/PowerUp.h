// The power-ups: one enum and one table that says, for each, everything the game derives from it (its pick-up on
// the course, its stock and free unit in the store, its price, how long it runs, its look and badge, and its places in the
// pause panel and the shop, the course's roll and the pick-up effects). What started one and why one ended.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/Colour.h"
#include "platform/SpriteShape.h"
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
    int pickUpEffect;    // its sparkle among the ball's pick-up effects (the gems' come first)
    int shopEffect;      // its burst among the shop's buy effects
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
     SpriteShape::Diamond,
     0.0f,
     {255, 200, 40, 255},
     "x2 GEMS",
     -1,
     1,
     "Choose Double",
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
     "AIMER",
     SpriteShape::Cross,
     0.14f,
     {17, 245, 216, 255},
     "AIM",
     3,
     0,
     "Choose Aimer",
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
     SpriteShape::Heart,
     0.0f,
     {60, 150, 255, 255},
     "SHIELD",
     0,
     2,
     "Choose Shield",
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
     SpriteShape::Star,
     4.0f,
     {255, 70, 95, 255},
     "MAGNET",
     1,
     3,
     "Choose Magnet",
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
     SpriteShape::Triangle,
     0.0f,
     {176, 90, 255, 255},
     "GRAVITY",
     2,
     4,
     "Choose Gravity",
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
     "SAFETY NET",
     SpriteShape::Stripes,
     3.0f,
     {67, 255, 140, 255},
     "NET",
     4,
     5,
     "Choose Safety",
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
static_assert(kindsInOrder(), "the table stands in the order of the enum");
static_assert(placesAreOneEach(&PowerUpDef::place, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::courseOutcome, 0, static_cast<int>(kPowerUpCount)));
static_assert(placesAreOneEach(&PowerUpDef::pickUpEffect, 3, static_cast<int>(kPowerUpCount)));
}  // namespace powerUpChecks

}  // namespace lv
