// Tuning values of the ball and the starting slingshot.
#pragma once
#include "platform/Math.h"

namespace lv::ballTuning {

// The starting slingshot's anchor: low in the first view, well below the first course slingshot at the origin.
inline constexpr Vec2 startAnchor{0.0f, -2.5f};

inline constexpr float radius = 0.25f;
// With the spring's 3 oscillations per second, gravity scale 1 and this damping a full pull of 1 unit straight
// down launches the ball at about 13.86 units/s, the speed the launch preview assumes; half a pull about half of it.
inline constexpr float gravityScale = 1.0f;
inline constexpr float springDamping = 0.2325f;
// Sets the one-step forces: a bounce of 800 gives 800 x 0.02 / 1.8 = 8.9 units/s, the laser's lift of 300 gives 3.3.
inline constexpr float mass = 1.8f;

// The starting slingshot's arms: where the band is tied, relative to the anchor.
inline constexpr Vec2 armEnd{0.55f, 0.35f};

}  // namespace lv::ballTuning
