// The settings screen's component: opened by the menu's gear, it shows each of the player's choices on a button of
// its own, and a press changes the choice, stores it and applies it at once.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Language.h"
#include "platform/Text.h"

namespace lv {

class AudioSource;
class Button;
class GameObject;
class Image;
class Label;
class MenuScript;
class PlayerSettings;

// The choices on the screen, in the order it shows them.
enum class SettingChoice {
    Sound,
    Haptics,
    EffectsVolume,
    LoopsVolume,
    GameSpeed,
    PullSensitivity,
    ReducedMotion,
    LargerText,
    ColourBlindHazards,
    ReturnReminder,
};

struct SettingRow {
    SettingChoice choice;
    std::string_view name;     // in the flight record and the widget names
    std::string_view caption;  // on the screen
};

inline constexpr std::array<SettingRow, 10> kSettingRows = {{
    {SettingChoice::Sound, "sound", "SOUND"},
    {SettingChoice::Haptics, "haptics", "HAPTICS"},
    {SettingChoice::EffectsVolume, "effectsVolume", "EFFECTS VOLUME"},
    {SettingChoice::LoopsVolume, "loopsVolume", "LOOPS VOLUME"},
    {SettingChoice::GameSpeed, "gameSpeed", "GAME SPEED"},
    {SettingChoice::PullSensitivity, "pullSensitivity", "PULL SENSITIVITY"},
    {SettingChoice::ReducedMotion, "reducedMotion", "REDUCED MOTION"},
    {SettingChoice::LargerText, "largerText", "LARGER TEXT"},
    {SettingChoice::ColourBlindHazards, "colourBlindHazards", "COLOUR-BLIND MODE"},
    {SettingChoice::ReturnReminder, "returnReminder", "RETURN REMINDER"},
}};

class SettingsScript : public ComponentOf<SettingsScript> {
public:
    // Set in the scene.
    struct Wiring {
        GameObject* panel = nullptr;
        MenuScript* menu = nullptr;  // its sound switch shows the same choice
        AudioSource* buttonSound = nullptr;
        // Each row's value ("ON", "85%") and its marks, in the order of kSettingRows: one mark per step (two for a
        // switch, off and on), the chosen one filled and the others hollow, so the choice reads without its colour.
        std::array<Label*, kSettingRows.size()> values{};
        std::array<std::vector<Image*>, kSettingRows.size()> marks{};
        Label* language = nullptr;
        Colour markColour = Colour::white();

        template <class V>
        void visit(V& v) {
            v.need(panel, "panel");
            v.need(menu, "menu");
            v.may(buttonSound, "buttonSound");
            v.may(values, "values");
            v.need(language, "language");
        }
    };
    Wiring wiring;

    void start() override;

    // The gear: the screen comes up showing the choices as they are.
    void Open();
    // BACK.
    void Close();
    // A row's press: the switch flips, or the steps move on to the next one.
    void Press(SettingChoice choice);

    // The language row's press: the system's language, then each of the game's in turn, and round again.
    void PressLanguage();

    // What a row shows for the choices as they stand: "ON", "OFF", "85%".
    static Text valueText(SettingChoice choice, const PlayerSettings& settings, bool reminderByDefault);
    // What the language row shows: the chosen language's own name, or the system's after "SYSTEM:".
    static Text languageText(std::optional<Language> chosen, Language system);
    // Which of the row's marks is the chosen one (a switch: 0 off, 1 on), and how many marks the row has.
    static int chosenMark(SettingChoice choice, const PlayerSettings& settings, bool reminderByDefault);
    static int markCount(SettingChoice choice);

private:
    void show();
    bool reminderByDefault() const;
};

}  // namespace lv
