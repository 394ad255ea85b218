// Reading, storing and applying the player's choice of language.
#include "shared/LanguageChoice.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/EventRecorder.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"

namespace lv {

// Translates between the stored number and an optional language: an empty optional is stored as 0
// and replaced by the system's language wherever something must be spoken.
std::optional<Language> chosenLanguage(const PlayerSettings& settings) {
    return languageFromStored(settings.language());
}

Language languageToSpeak(const PlayerSettings& settings, Language system) {
    return chosenLanguage(settings).value_or(system);
}

void chooseLanguage(Scene& scene, std::optional<Language> choice) {
    playerSettings(scene).setLanguage(choice ? languageDef(*choice).stored : 0);
    const Language speak = choice.value_or(scene.services().systemLanguage);
    scene.setLanguage(speak);
    scene.recorder().record("language", [&] {
        return nlohmann::json{{"language", std::string(languageDef(speak).code)}, {"followsSystem", !choice}};
    });
}

// The choices form a ring: none, the first entry, on to the last, then none again. The loop stops
// one short so i + 1 stays inside the table; the last language falls through to none.
std::optional<Language> nextLanguageChoice(std::optional<Language> current) {
    if (!current) return kLanguages.front().language;
    for (std::size_t i = 0; i + 1 < kLanguages.size(); ++i)
        if (kLanguages[i].language == *current) return kLanguages[i + 1].language;
    return std::nullopt;
}

}  // namespace lv
