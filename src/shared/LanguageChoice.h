// The player's choice of language: stored under its key, where 0 (never set) means "follow the system", and
// spoken at once when it changes, every label already on screen included.
#pragma once
#include <optional>

#include "platform/Language.h"

namespace lv {

class PrefStore;
class Scene;

// The language the player chose; none when the game follows the system (or the stored value names no language).
std::optional<Language> chosenLanguage(const PrefStore& prefs);
// What the game speaks: the player's choice, else the system's language.
Language languageToSpeak(const PrefStore& prefs, Language system);
// Stores the choice (none: follow the system again) and speaks it now; the flight record gets a "language" event.
void chooseLanguage(Scene& scene, std::optional<Language> choice);

}  // namespace lv
