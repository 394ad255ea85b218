// The timed power-ups the ball can carry.
#pragma once

namespace lv {

enum class PowerUp { Aim, Double, Magnet, Shield, Gravity };
inline constexpr int kPowerUpCount = 5;

}  // namespace lv
