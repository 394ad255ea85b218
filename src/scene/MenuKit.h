// What the menu and the panels opened from it are built from: their depths and colours, text buttons and the
// panel that covers the screen (src/scene/MenuScene.cpp).
#pragma once
#include <functional>
#include <string>

#include "colours/ColourScript.h"
#include "platform/Colour.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace lv {

// Depths: the menu above the in-game screen's, its panels above everything but the shown ads.
constexpr int kMenuOrder = 4;
constexpr int kPanelOrder = 30;

constexpr Colour kCardColour{0.06f, 0.04f, 0.13f, 0.95f};
constexpr Colour kFaceColour{0.13f, 0.10f, 0.25f, 1.0f};
constexpr Colour kInk{0.05f, 0.03f, 0.12f, 1.0f};  // text on a bright button
constexpr Vec2 kTop{0.5f, 0.0f};
constexpr Vec2 kMid{0.5f, 0.5f};

class Button;

// A text button: a bright face with dark words, or a dark face with bright words and an outline.
Button& addTextButton(Scene& scene, GameObject& parent, std::string name, Text text, Vec2 anchor, Vec2 at, Vec2 size,
                      Colour32 colour, bool bright, int order);

// A panel: a backdrop over the whole screen that takes every touch, a card, a title, and the way back.
struct Panel {
    GameObject* root = nullptr;
    float top = 0.0f;  // the card's top edge, as an offset from the middle of the canvas
};

Panel addPanel(Scene& scene, GameObject& menu, std::string name, Text title, Colour32 colour, float height,
               std::function<void()> back, Text backText = "BACK");

class MenuScript;

// The settings screen (src/scene/SettingsScene.cpp): a panel of the menu, opened by its gear.
GameObject& buildSettingsPanel(Scene& scene, GameObject& menu, MenuScript& menuScript);

}  // namespace lv
