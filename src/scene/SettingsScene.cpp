// The settings screen's layout: a panel over the menu, like the menu's others, with a tile for each choice in two
// columns (its caption, its value in words and one mark per step, the chosen one filled) and the language under
// them; each tile is a button of its own, large enough for a thumb, with room between them.
#include <string>

#include "colours/ColourScript.h"
#include "platform/PlayerSettings.h"
#include "scene/MenuKit.h"
#include "scene/WidgetKit.h"
#include "screens/MenuScript.h"
#include "screens/SettingsScript.h"

namespace lv {

namespace {

using C = ColourScript;
using kit::addButton;
using kit::addImage;
using kit::addText;
using kit::centredAt;

constexpr Vec2 kTileSize{216.0f, 92.0f};
constexpr float kColumnX = 116.0f;  // the columns' centres, either side of the middle
constexpr float kRowPitch = 106.0f;
constexpr float kPanelHeight = 866.0f;
constexpr float kFirstRow = 158.0f;  // the first row's centre below the card's top
constexpr float kMarkSize = 14.0f;
constexpr float kMarkPitch = 20.0f;

Colour faded(Colour32 c, float alpha) {
    return Colour(c).withAlpha(alpha);
}

// One choice's tile: its caption above, its value and its marks below.
Button& addTile(Scene& scene, GameObject& root, SettingsScript& script, std::size_t index, Vec2 at) {
    const SettingRow& row = kSettingRows[index];
    const std::string name = "Setting " + std::string(row.name);
    Button& tile =
        addButton(scene, root, name, centredAt(kMid, at, kTileSize), kFaceColour, faded(C::Cyan, 0.45f), 20.0f, kPanelOrder + 2);
    addText(scene, tile.object(), name + " Caption", row.caption,
            centredAt(kMid, at + Vec2{0.0f, -22.0f}, {kTileSize.x - 20.0f, 26.0f}), 16.0f, faded(C::White, 0.8f), kPanelOrder + 3,
            true)
        .oneLine = true;
    const int marks = SettingsScript::markCount(row.choice);
    const float marksWidth = static_cast<float>(marks - 1) * kMarkPitch;
    const float marksRight = kTileSize.x * 0.5f - 18.0f - kMarkSize * 0.5f;
    Label& value = addText(scene, tile.object(), name + " Value", "",
                           centredAt(kMid, at + Vec2{-(marksWidth + kMarkSize + 12.0f) * 0.5f, 16.0f},
                                     {kTileSize.x - marksWidth - kMarkSize - 40.0f, 34.0f}),
                           24.0f, C::Cyan, kPanelOrder + 3, true);
    value.oneLine = true;
    script.wiring.values[index] = &value;
    for (int m = 0; m < marks; ++m) {
        const float x = marksRight - marksWidth + static_cast<float>(m) * kMarkPitch;
        script.wiring.marks[index].push_back(&addImage(scene, tile.object(), name + " Mark",
                                                       centredAt(kMid, at + Vec2{x, 16.0f}, {kMarkSize, kMarkSize}),
                                                       SpriteShape::Ring, C::Cyan, 0.0f, kPanelOrder + 3));
    }
    const SettingChoice choice = row.choice;
    tile.onPress = [&script, choice](Button&) { script.Press(choice); };
    return tile;
}

}  // namespace

GameObject& buildSettingsPanel(Scene& scene, GameObject& menu, MenuScript& menuScript) {
    // The screen's component sits on the menu with the menu's own.
    SettingsScript& settings = menu.add<SettingsScript>();
    SettingsScript* script = &settings;
    const Panel panel = addPanel(scene, menu, "Settings", "SETTINGS", C::Cyan, kPanelHeight, [script] { script->Close(); });
    GameObject& root = *panel.root;
    script->wiring.panel = &root;
    script->wiring.menu = &menuScript;
    script->wiring.buttonSound = menuScript.wiring.buttonSound;
    script->wiring.markColour = C::Cyan;

    const float top = panel.top;
    for (std::size_t i = 0; i < kSettingRows.size(); ++i) {
        const float column = i % 2 == 0 ? -kColumnX : kColumnX;
        const float y = top + kFirstRow + static_cast<float>(i / 2) * kRowPitch;
        addTile(scene, root, *script, i, {column, y});
    }

    // The language, across both columns.
    const float y = top + kFirstRow + static_cast<float>(kSettingRows.size() / 2) * kRowPitch;
    // A press walks the choices: the system's language, then each of the game's, and round again.
    Button& plate = addButton(scene, root, "Setting language", centredAt(kMid, {0.0f, y}, {kColumnX * 2.0f + kTileSize.x, 64.0f}),
                              kFaceColour, faded(C::Cyan, 0.45f), 20.0f, kPanelOrder + 2);
    plate.onPress = [script](Button&) { script->PressLanguage(); };
    addText(scene, plate.object(), "Setting language Caption", "LANGUAGE", centredAt(kMid, {-110.0f, y}, {200.0f, 30.0f}), 16.0f,
            faded(C::White, 0.8f), kPanelOrder + 3, true)
        .oneLine = true;
    Label& language = addText(scene, plate.object(), "Setting language Value", "", centredAt(kMid, {100.0f, y}, {220.0f, 34.0f}),
                              24.0f, C::Cyan, kPanelOrder + 3, true);
    language.oneLine = true;
    script->wiring.language = &language;
    return root;
}

}  // namespace lv
