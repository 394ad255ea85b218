// Changing the language while the game runs: the labels already on screen follow at once, hidden panels and the
// figures the screens write every frame too, the choice is stored, and the next start speaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "TestFiles.h"
#include "app/GameSession.h"
#include "platform/PlayerSettings.h"
#include "platform/PrefStore.h"
#include "screens/MenuWorld.h"
#include "shared/LanguageChoice.h"
#include "shared/PrefKeys.h"

namespace lv {
namespace {

using test::MenuWorld;

// The label of that name, shown or not.
std::string shown(MenuWorld& m, std::string_view name) {
    for (const GameObject* o : m.s().allObjects())
        if (o->name() == name && o->get<Label>()) return o->get<Label>()->text;
    return "(no label " + std::string(name) + ")";
}

TEST(LanguageSwitch, TheLabelsOnScreenAndInHiddenPanelsFollowAtOnceAndTheChoiceIsStored) {
    MenuWorld m([](PrefStore& s) { s.setInt(keys::highScore, 12345); });
    EXPECT_EQ(shown(m, "Hint"), "Pull the ball back and let go");
    EXPECT_EQ(shown(m, "Best"), "BEST  12,345");
    EXPECT_EQ(shown(m, "Sound Caption"), "SOUND ON");

    chooseLanguage(m.s(), Language::German);
    // Before any frame has run: what the menu shows now is German.
    EXPECT_EQ(shown(m, "Hint"), "Zieh den Ball zurück und lass los");
    EXPECT_EQ(shown(m, "Best"), "REKORD  12.345");
    EXPECT_EQ(shown(m, "Sound Caption"), "TON AN");
    EXPECT_EQ(shown(m, "Gems Panel Title"), "JUWELEN HOLEN") << "a panel not shown yet";
    EXPECT_EQ(shown(m, "Gems Video Reward"), "+50 JUWELEN");
    EXPECT_EQ(m.store().getInt(keys::language), 2);

    // What the screens write later is written in German too, and so is the scene built anew after a run.
    m.press("Sound Button");
    EXPECT_EQ(shown(m, "Sound Caption"), "TON AUS");
    m.w.frames(2);
    EXPECT_EQ(shown(m, "Best"), "REKORD  12.345");
    m.reload();
    EXPECT_EQ(shown(m, "Hint"), "Zieh den Ball zurück und lass los");
    EXPECT_EQ(shown(m, "Sound Caption"), "TON AUS");

    // Following the system again: the system's language, and nothing stored.
    m.s().services().systemLanguage = Language::French;
    chooseLanguage(m.s(), std::nullopt);
    EXPECT_EQ(shown(m, "Hint"), "Tire la balle en arrière et lâche");
    EXPECT_EQ(shown(m, "Best"), "RECORD  12\u00A0345");
    EXPECT_EQ(m.store().getInt(keys::language), 0);
}

TEST(LanguageSwitch, TheSettingsRowWalksTheSystemsLanguageThenEachLanguageAndTheScreenFollowsEachPress) {
    MenuWorld m;
    m.s().services().systemLanguage = Language::Spanish;
    m.press("Settings Button");
    struct Step {
        const char* value;  // what the row shows after the press
        int stored;
        const char* title;  // the screen's own title, in the language now spoken
    };
    const Step steps[] = {
        {"English", 1, "SETTINGS"},  {"Deutsch", 2, "EINSTELLUNGEN"},      {"Español", 3, "AJUSTES"},
        {"Français", 4, "RÉGLAGES"}, {"Português (Brasil)", 5, "AJUSTES"}, {"SISTEMA: Español", 0, "AJUSTES"},
    };
    EXPECT_EQ(shown(m, "Setting language Value"), "SYSTEM: Español") << "a fresh install follows the system";
    for (const Step& step : steps) {
        m.press("Setting language");
        EXPECT_EQ(shown(m, "Setting language Value"), step.value);
        EXPECT_EQ(m.store().getInt(keys::language), step.stored) << step.value;
        EXPECT_EQ(playerSettings(m.s()).language(), step.stored) << step.value;
        EXPECT_EQ(shown(m, "Settings Title"), step.title) << step.value;
    }
    // The rows' values follow too: a switch reads "SÍ" in Spanish.
    EXPECT_EQ(shown(m, "Setting sound Value"), "SÍ");
}

TEST(LanguageSwitch, TheShareMessageItsNoticeAndTheNextRemindersAreWrittenInTheLanguageSpoken) {
    MenuWorld m([](PrefStore& s) { s.setInt(keys::highScore, 12345); });
    chooseLanguage(m.s(), Language::French);
    m.press("Share Button");
    ASSERT_EQ(m.share().shared().size(), 1u);
    EXPECT_EQ(m.share().shared()[0].subject, "Lumivax");
    // The score stays in plain digits: a separator would read as two numbers in some languages.
    EXPECT_EQ(m.share().shared()[0].text,
              "Je joue à Lumivax\u00A0! Arriveras-tu à battre mon record de 12345\u00A0? \n "
              "https://play.google.com/store/apps/details?id=com.lumivax.game");
    EXPECT_EQ(shown(m, "Share Notice Text"), "Record et lien copiés");

    // The next day's reminder, scheduled at the next start.
    m.utcNow += 86400;
    m.reload();
    ASSERT_FALSE(m.reminders().pending().empty());
    const Reminder& r = m.reminders().pending().back().reminder;
    const std::pair<std::string, std::string> french[] = {{"Tu t'ennuies\u00A0?", "Viens jouer\u00A0!"},
                                                          {"Reviens\u00A0!", "Tu nous manques"},
                                                          {"C'est l'heure de jouer", "Tu sais que tu en as envie"}};
    EXPECT_NE(std::find(std::begin(french), std::end(french), std::pair{r.title, r.message}), std::end(french))
        << r.title << " / " << r.message;
}

TEST(LanguageSwitch, AStartSpeaksTheOptionElseThePlayersChoiceElseTheSystems) {
    struct Case {
        const char* what;
        int stored;
        std::optional<Language> option;
        Language system;
        Language spoken;
        const char* hint;
    };
    const Case cases[] = {
        {"nothing chosen: the system's", 0, std::nullopt, Language::French, Language::French,
         "Tire la balle en arrière et lâche"},
        {"the player's choice over the system's", 3, std::nullopt, Language::French, Language::Spanish,
         "Tira la bola hacia atrás y suelta"},
        {"--lang over the player's choice", 3, Language::Portuguese, Language::French, Language::Portuguese,
         "Puxe a bola para trás e solte"},
        {"a stored value no language has: the system's", 99, std::nullopt, Language::German, Language::German,
         "Zieh den Ball zurück und lass los"},
    };
    for (const Case& c : cases) {
        test::TempDir dir("lv_lang");
        PrefStore::open(dir.path())->setInt(keys::language, c.stored);
        GameSession session(SessionConfig{.dataDir = dir.path(), .language = c.option, .systemLanguage = c.system});
        EXPECT_EQ(session.scene().language(), c.spoken) << c.what;
        const GameObject* hint = session.scene().findByName("Hint");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->get<Label>()->text, c.hint) << c.what;
    }
}

}  // namespace
}  // namespace lv
