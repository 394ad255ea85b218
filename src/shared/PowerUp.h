// The timed power-ups the ball can carry, what started one and why one ended.
#pragma once

namespace lv {

enum class PowerUp { Aim, Double, Magnet, Shield, Gravity };
inline constexpr int kPowerUpCount = 5;

// What started a power-up: a pick-up on the course, a unit spent from the pause panel, a continue, or the grant
// at the start of a run.
enum class PowerUpSource { Pickup, Panel, Continue, RunStart };

// Why a power-up ended: its time ran out, it was used up (a shield that saved the ball, a net that caught it), or
// a new start of the same power-up replaced it.
enum class PowerUpEnd { Expired, Used, Replaced };

// Their names in the flight record.
constexpr const char* recordName(PowerUp kind) {
    constexpr const char* names[] = {"aim", "double", "magnet", "shield", "gravity"};
    return names[static_cast<int>(kind)];
}
constexpr const char* recordName(PowerUpSource source) {
    constexpr const char* names[] = {"pickup", "panel", "continue", "runStart"};
    return names[static_cast<int>(source)];
}
constexpr const char* recordName(PowerUpEnd reason) {
    constexpr const char* names[] = {"expired", "used", "replaced"};
    return names[static_cast<int>(reason)];
}

}  // namespace lv
