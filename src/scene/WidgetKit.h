// Small builders for the screens' widgets: a rectangle about an anchor, a picture, a line of text, a button with
// its face and outline, an animation clip and a sound source, each on an object of its own.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Colour.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace lv::kit {

// `size` centred at `offset` canvas pixels from the canvas fraction `anchor`.
RectTransform centredAt(Vec2 anchor, Vec2 offset, Vec2 size);
// A picture that takes no touches.
Image& addImage(Scene& scene, GameObject& parent, std::string name, const RectTransform& rect, SpriteShape picture, Colour colour,
                float param, int order);
// A label saying `text` in the scene's language (and in the next one, when the language changes).
Label& addText(Scene& scene, GameObject& parent, std::string name, Text text, const RectTransform& rect, float fontSize,
               Colour colour, int order, bool bold = false);
// A button: its face (the image a press lands on) with an outline.
Button& addButton(Scene& scene, GameObject& parent, std::string name, const RectTransform& rect, Colour face, Colour outline,
                  float radius, int order);
AnimClip clip(std::vector<AnimTrack> tracks);
AudioSource* addSound(Scene& scene, GameObject& owner, std::string_view clipName, float volume = 1.0f);

}  // namespace lv::kit
