// Reading, storing and applying the player's choice of language.
#include "shared/LanguageChoice.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/EventRecorder.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/PrefKeys.h"

namespace lv {

std::optional<Language> chosenLanguage(const PrefStore& prefs) {
    return languageFromStored(prefs.getInt(keys::language));
}

Language languageToSpeak(const PrefStore& prefs, Language system) {
    return chosenLanguage(prefs).value_or(system);
}

void chooseLanguage(Scene& scene, std::optional<Language> choice) {
    scene.prefs().setInt(keys::language, choice ? languageDef(*choice).stored : 0);
    const Language speak = choice.value_or(scene.services().systemLanguage);
    scene.setLanguage(speak);
    scene.recorder().record("language", [&] {
        return nlohmann::json{{"language", std::string(languageDef(speak).code)}, {"followsSystem", !choice}};
    });
}

}  // namespace lv
