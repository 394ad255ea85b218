// The short buzzes the game gives the player's hand: a catch, a death, a refused purchase. Where the device has
// no vibrator nothing moves; the request is recorded all the same.
#pragma once

namespace lv {

class Scene;

enum class Buzz { Catch, Death, Refused };

// Asks the phone's vibrator for the buzz of `kind`, unless the player has switched haptics off or asked for
// reduced motion. True when it was asked.
bool buzz(Scene& scene, Buzz kind);

// Whether the player's choices allow a buzz: the one place that reads them.
bool buzzesAllowed(Scene& scene);

}  // namespace lv
