// The screens' widget builders.
#include "scene/WidgetKit.h"

#include <utility>

namespace lv::kit {

// Builds each widget the same way: the picture, text, button and sound builders create a named
// object under the parent, add the components and return a reference or pointer to the main one,
// so that callers can adjust it further. The rectangles they take can come from centredAt, and
// clip wraps tracks for an animator.
RectTransform centredAt(Vec2 anchor, Vec2 offset, Vec2 size) {
    RectTransform r;
    r.anchor = anchor;
    r.position = offset;
    r.size = size;
    return r;
}

Image& addImage(Scene& scene, GameObject& parent, std::string name, const RectTransform& rect, SpriteShape picture, Colour colour,
                float param, int order) {
    GameObject& o = scene.create(std::move(name), &parent);
    Image& img = o.add<Image>();
    img.rect = rect;
    img.picture = picture;
    img.colour = colour;
    img.param = param;
    img.sortingOrder = order;
    // Without this a picture drawn over a button could take the press meant for it.
    img.raycastTarget = false;
    return img;
}

Label& addText(Scene& scene, GameObject& parent, std::string name, Text text, const RectTransform& rect, float fontSize,
               Colour colour, int order, bool bold) {
    GameObject& o = scene.create(std::move(name), &parent);
    Label& l = o.add<Label>();
    l.say(std::move(text));
    l.rect = rect;
    l.fontSize = fontSize;
    l.colour = colour;
    l.sortingOrder = order;
    l.bold = bold;
    return l;
}

Button& addButton(Scene& scene, GameObject& parent, std::string name, const RectTransform& rect, Colour face, Colour outline,
                  float radius, int order) {
    GameObject& o = scene.create(std::move(name), &parent);
    Image& img = o.add<Image>();
    img.rect = rect;
    img.picture = SpriteShape::RoundedBox;
    // For a rounded box the param is the corner radius.
    img.param = radius;
    img.colour = face;
    img.sortingOrder = order;
    Outline& line = o.add<Outline>();
    line.colour = outline;
    line.thickness = 2.5f;
    Button& b = o.add<Button>();
    // The same rect and order as the face, so that the area pressed matches the picture seen.
    b.rect = rect;
    b.sortingOrder = order;
    return b;
}

AnimClip clip(std::vector<AnimTrack> tracks) {
    AnimClip c;
    c.tracks = std::move(tracks);
    return c;
}

AudioSource* addSound(Scene& scene, GameObject& owner, std::string_view clipName, float volume) {
    // The view is copied into strings of its own: "gem" gives an object named "gem Sound" playing
    // the clip "gem".
    GameObject& o = scene.create(std::string(clipName) + " Sound", &owner);
    return &o.add<AudioSource>(std::string(clipName), volume);
}

}  // namespace lv::kit
