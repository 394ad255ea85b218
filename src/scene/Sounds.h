// The game's sounds by name, and their synthesis: every clip is made from oscillators and seeded noise at
// start-up, so nothing is loaded from disk and every run sounds the same.
#pragma once
#include <string_view>

#include "platform/Audio.h"

namespace lv::sounds {

inline constexpr std::string_view catchSound = "catch", gem = "gem", laserBurn = "laserBurn", highScore = "highScore",
                                  item = "item", spike = "spike", bounce = "bounce", explosion = "explosion", woosh = "woosh",
                                  gameOver = "gameOver", swipe = "swipe", shieldPop = "shieldPop", electricity = "electricity",
                                  wallHit1 = "wallHit1", wallHit2 = "wallHit2", wallHit3 = "wallHit3", stretch = "stretch",
                                  bombTimer = "bombTimer", laser = "laser", button = "button", invalid = "invalid",
                                  continueSound = "continue", powerDown = "powerDown";

// Every name above, in one list.
inline constexpr std::string_view all[] = {catchSound,  gem,       laserBurn, highScore,     item,     spike,
                                           bounce,      explosion, woosh,     gameOver,      swipe,    shieldPop,
                                           electricity, wallHit1,  wallHit2,  wallHit3,      stretch,  bombTimer,
                                           laser,       button,    invalid,   continueSound, powerDown};

// Clips meant to be played with loop on: they wrap around without a click.
inline constexpr std::string_view loopable[] = {stretch, bombTimer, electricity};

// Clips that are mostly noise (air, fizz, crackle) rather than notes: bright by nature. Every other clip is tonal,
// and keeps next to nothing near the top of the hearing range, where a careless wave folds back as noise.
inline constexpr std::string_view noisy[] = {laserBurn, explosion, woosh, swipe, electricity};

}  // namespace lv::sounds

namespace lv {

// Adds one clip per name of lv::sounds to the bank.
void synthesizeSounds(SoundBank& bank);

}  // namespace lv
