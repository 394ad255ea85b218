// The player's choice of language, kept in the player's settings (PlayerSettings, under the key "language": a
// language's stored number, 0 to follow the system) and spoken at once when it changes, every label already on
// screen included.
#pragma once
#include <optional>

#include "platform/Language.h"

namespace lv {

class PlayerSettings;
class Scene;

// The language the player chose; none when the game follows the system (or the stored value names no language).
std::optional<Language> chosenLanguage(const PlayerSettings& settings);
// What the game speaks: the player's choice, else the system's language.
Language languageToSpeak(const PlayerSettings& settings, Language system);
// Stores the choice (none: follow the system again) and speaks it now; the flight record gets a "language" event.
void chooseLanguage(Scene& scene, std::optional<Language> choice);
// The choice after `current` in the settings row's order: the system's, then each language as kLanguages lists them.
std::optional<Language> nextLanguageChoice(std::optional<Language> current);

}  // namespace lv
