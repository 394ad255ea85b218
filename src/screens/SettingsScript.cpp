// The settings screen: each press changes one of the player's choices, stores it and applies it.
#include "screens/SettingsScript.h"

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/PlayerSettings.h"
#include "platform/ReminderService.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/Wiring.h"
#include "screens/MenuScript.h"
#include "shared/LanguageChoice.h"
#include "shared/Triggers.h"

namespace lv {

namespace {

// Turns presses on the settings rows into changed choices and redraws the rows from them. Press()
// and PressLanguage() change the player's settings first and then call show(), which reads all the
// choices again for the labels and marks. The choices come in two kinds, switches that are on or
// off and stepped ones that walk a list of percents, and the helpers here tell them apart. The
// order of kSettingRows ties each choice to its label and marks by index.
bool isSwitch(SettingChoice choice) {
    switch (choice) {
        case SettingChoice::EffectsVolume:
        case SettingChoice::LoopsVolume:
        case SettingChoice::GameSpeed:
        case SettingChoice::PullSensitivity:
            return false;
        // A choice added to the enum counts as a switch unless it is named above. A new stepped
        // one also needs its own case in stepValue(), markCount() and chosenMark().
        default:
            return true;
    }
}

// The default is passed in because the return reminder's comes from the settings file, which
// PlayerSettings is not asked for here; the other switches ignore it.
bool switchOn(SettingChoice choice, const PlayerSettings& s, bool reminderByDefault) {
    switch (choice) {
        case SettingChoice::Sound:
            return s.sound();
        case SettingChoice::Haptics:
            return s.haptics();
        case SettingChoice::ReducedMotion:
            return s.reducedMotion();
        case SettingChoice::LargerText:
            return s.largerText();
        case SettingChoice::ColourBlindHazards:
            return s.colourBlindHazards();
        case SettingChoice::ReturnReminder:
            return s.returnReminder(reminderByDefault);
        // Stepped choices have no on or off. Callers sort them out before asking, so this answer
        // is not shown for them.
        default:
            return false;
    }
}

// A stepped choice's percent now, and the steps it walks.
int stepValue(SettingChoice choice, const PlayerSettings& s) {
    switch (choice) {
        case SettingChoice::EffectsVolume:
            return s.effectsVolumePercent();
        case SettingChoice::LoopsVolume:
            return s.loopsVolumePercent();
        case SettingChoice::GameSpeed:
            return s.gameSpeedPercent();
        // Answers for the pull sensitivity, and for switches as well: chosenMark() asks before it
        // looks at the kind and then ignores the number for a switch.
        default:
            return s.pullSensitivityPercent();
    }
}

template <std::size_t N>
int indexOf(const std::array<int, N>& steps, int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (steps[i] == value) return static_cast<int>(i);
    // A value that is not among the steps counts as the first, so one mark is still filled. For a
    // volume that is the last mark, as chosenMark() turns the order round.
    return 0;
}

}  // namespace

// Must agree with chosenMark(), whose answers run from 0 to this count less one. The sizes are
// taken from the step lists, so a longer list asks for more marks without a change here.
int SettingsScript::markCount(SettingChoice choice) {
    switch (choice) {
        case SettingChoice::EffectsVolume:
        case SettingChoice::LoopsVolume:
            return static_cast<int>(PlayerSettings::volumes.size());
        case SettingChoice::GameSpeed:
            return static_cast<int>(PlayerSettings::gameSpeeds.size());
        case SettingChoice::PullSensitivity:
            return static_cast<int>(PlayerSettings::pullSensitivities.size());
        default:
            return 2;
    }
}

// Finds the mark from the value's place in its step list. Volumes are turned round: in a list of
// five, the value at index 1 gets mark 5 - 1 - 1 = 3. Speeds and sensitivities keep the list's
// order.
int SettingsScript::chosenMark(SettingChoice choice, const PlayerSettings& s, bool reminderByDefault) {
    const int value = stepValue(choice, s);
    switch (choice) {
        case SettingChoice::EffectsVolume:
        case SettingChoice::LoopsVolume:
            // The marks of a volume read from quiet to loud, as a volume does.
            return static_cast<int>(PlayerSettings::volumes.size()) - 1 - indexOf(PlayerSettings::volumes, value);
        case SettingChoice::GameSpeed:
            return indexOf(PlayerSettings::gameSpeeds, value);
        case SettingChoice::PullSensitivity:
            return indexOf(PlayerSettings::pullSensitivities, value);
        default:
            return switchOn(choice, s, reminderByDefault) ? 1 : 0;
    }
}

Text SettingsScript::valueText(SettingChoice choice, const PlayerSettings& s, bool reminderByDefault) {
    if (isSwitch(choice)) return switchOn(choice, s, reminderByDefault) ? "ON" : "OFF";
    const int value = stepValue(choice, s);
    // Only the two volumes have a word for 0; other percents go on to the number, so 85 reads
    // "85%".
    if ((choice == SettingChoice::EffectsVolume || choice == SettingChoice::LoopsVolume) && value == 0) return "SILENT";
    return Text("{0}%").with(value);
}

Text SettingsScript::languageText(std::optional<Language> chosen, Language system) {
    // Each language by its own name, as a player who cannot read the current one looks for it.
    if (chosen) return Text::plain(std::string(languageDef(*chosen).name));
    return Text("SYSTEM: {0}").with(Text::plain(std::string(languageDef(system).name)));
}

void SettingsScript::start() {
    Log& log = scene().log();
    checkWired(wiring, "SettingsScript", log);
    // The wiring lists the value labels as optional, so each row's label is checked here by
    // itself.
    for (const Label* value : wiring.values) checkWired(value, "SettingsScript", "values", log);
}

bool SettingsScript::reminderByDefault() const {
    const Settings* file = scene().services().settings;
    // Without settings the default is off.
    return file && file->reminders.desktopNotifications;
}

void SettingsScript::Open() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    if (!wiring.panel) return;
    // The rows are filled in before the panel becomes active, so it does not come up with old
    // values.
    show();
    wiring.panel->setActive(true);
    // The trigger goes only to an animator that has the clip; without one the panel simply
    // appears.
    if (Animator* animator = wiring.panel->get<Animator>(); animator && animator->clips.contains(triggers::Open))
        animator->setTrigger(triggers::Open);
    scene().recorder().record("settings_open");
}

// Nothing is stored or undone here, as each press has already applied its change.
void SettingsScript::Close() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    if (wiring.panel) wiring.panel->setActive(false);
}

void SettingsScript::Press(SettingChoice choice) {
    Scene& s = scene();
    PlayerSettings& settings = playerSettings(s);
    const bool byDefault = reminderByDefault();
    switch (choice) {
        case SettingChoice::Sound:
            settings.setSound(!settings.sound());
            // Read back after the flip: with sound now off the audio is paused, with sound now on
            // it runs again.
            s.audio().setPaused(!settings.sound());
            if (wiring.menu) wiring.menu->soundSwitched();
            break;
        case SettingChoice::Haptics:
            settings.setHaptics(!settings.haptics());
            break;
        case SettingChoice::EffectsVolume:
            // The percent in use is read afresh and given to nextStep() with its list, so this
            // class keeps no step index that could drift from the setting.
            settings.setEffectsVolumePercent(PlayerSettings::nextStep(PlayerSettings::volumes, settings.effectsVolumePercent()));
            break;
        case SettingChoice::LoopsVolume:
            settings.setLoopsVolumePercent(PlayerSettings::nextStep(PlayerSettings::volumes, settings.loopsVolumePercent()));
            break;
        case SettingChoice::GameSpeed:
            settings.setGameSpeedPercent(PlayerSettings::nextStep(PlayerSettings::gameSpeeds, settings.gameSpeedPercent()));
            break;
        case SettingChoice::PullSensitivity:
            settings.setPullSensitivityPercent(
                PlayerSettings::nextStep(PlayerSettings::pullSensitivities, settings.pullSensitivityPercent()));
            break;
        case SettingChoice::ReducedMotion:
            settings.setReducedMotion(!settings.reducedMotion());
            break;
        case SettingChoice::LargerText:
            settings.setLargerText(!settings.largerText());
            break;
        case SettingChoice::ColourBlindHazards:
            settings.setColourBlindHazards(!settings.colourBlindHazards());
            break;
        case SettingChoice::ReturnReminder:
            // The flip starts from the state the row shows, default included: if the default shows
            // it as on, the first press stores off.
            settings.setReturnReminder(!settings.returnReminder(byDefault));
            if (ReminderService* reminders = s.services().reminders)
                reminders->showNotifications(settings.returnReminder(byDefault));
            break;
    }
    // The press is heard after a sound switched on, and not after one switched off.
    if (wiring.buttonSound) wiring.buttonSound->play();
    // Must follow the change, since show() draws from the settings and not from the press.
    show();
    // The row is looked up by its choice to give the record its name. The value recorded is the
    // one after the press: true or false for a switch, the percent for a stepped choice.
    for (const SettingRow& row : kSettingRows)
        if (row.choice == choice)
            s.recorder().record("setting_change", [&] {
                nlohmann::json value;
                if (isSwitch(choice))
                    value = switchOn(choice, settings, byDefault);
                else
                    value = stepValue(choice, settings);
                return nlohmann::json{{"setting", row.name}, {"value", value}};
            });
}

void SettingsScript::PressLanguage() {
    Scene& s = scene();
    // The choice passed on may be empty, which stands for the system's language, so that is one of
    // the stops on the round.
    chooseLanguage(s, nextLanguageChoice(chosenLanguage(playerSettings(s))));
    if (wiring.buttonSound) wiring.buttonSound->play();
    show();
}

// Redraws every row, not just the pressed one, so no caller has to say what changed. Open() and
// both presses end up here.
void SettingsScript::show() {
    const PlayerSettings& settings = playerSettings(scene());
    const bool byDefault = reminderByDefault();
    for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
        const SettingChoice choice = kSettingRows[i].choice;
        if (wiring.values[i]) wiring.values[i]->say(valueText(choice, settings, byDefault));
        const int chosen = chosenMark(choice, settings, byDefault);
        // Every pointer in the lists must be set, as marks are used without the test the labels
        // get. A row with an empty list draws none.
        for (std::size_t m = 0; m < wiring.marks[i].size(); ++m) {
            Image& mark = *wiring.marks[i][m];
            // For a switch that is on, chosenMark() gives 1: mark 0 becomes a faint ring and mark
            // 1 a full circle.
            const bool on = static_cast<int>(m) == chosen;
            mark.picture = on ? SpriteShape::Circle : SpriteShape::Ring;
            mark.colour = on ? wiring.markColour : wiring.markColour.withAlpha(0.45f);
        }
    }
    if (wiring.language) wiring.language->say(languageText(chosenLanguage(settings), scene().services().systemLanguage));
}

}  // namespace lv
