// Interface widgets: labels, images, outlines and buttons in screen space, and the pointer test
// "is the pointer over a widget". Widgets are laid out on a 540 x 960 canvas scaled to the view.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Drawables.h"
#include "platform/Math.h"

namespace lv {

constexpr Vec2 kCanvasSize{540.0f, 960.0f};

// Where a widget stands on the canvas: anchor is a fraction of the canvas (0,0 top-left, 1,1 bottom-right),
// position an offset from it in canvas pixels, pivot the fraction of the widget's own size at that point.
struct RectTransform {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 40.0f};
    Vec2 pivot{0.5f, 0.5f};

    // In canvas pixels: min is top-left.
    Rect canvasRect() const;
};

class Widget : public Component {
public:
    RectTransform rect;
    bool raycastTarget = true;  // counts for the "pointer over a widget" test
    int sortingOrder = 0;

    Rect canvasRect() const { return rect.canvasRect(); }
    // Shown: enabled and on an active object.
    bool shown() const { return isActiveAndEnabled(); }
};

enum class TextAlign { Left, Centre, Right };

class Label : public ComponentOf<Label, Widget> {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas pixels
    Colour colour = Colour::white();
    TextAlign align = TextAlign::Centre;
    bool bold = false;
    bool glow = true;
    Label() { raycastTarget = false; }
};

class Image : public ComponentOf<Image, Widget> {
public:
    SpriteShape picture = SpriteShape::RoundedBox;
    Colour colour = Colour::white();
    float param = 0.0f;  // as for sprites: corner radius, ring thickness ...
};

// Draws an outline around the widget on the same object while enabled.
class Outline : public ComponentOf<Outline> {
public:
    Colour colour = Colour::white();
    float thickness = 3.0f;
};

class Button : public ComponentOf<Button, Widget> {
public:
    std::function<void(Button&)> onPress;  // called when a press is released over the button
    bool interactable = true;
    bool held() const { return held_; }  // drawn pressed

private:
    friend class UiSystem;
    bool held_ = false;
};

class Scene;

class UiSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    Vec2 screenToCanvas(Vec2 screenPx) const;
    Vec2 canvasToScreen(Vec2 canvasPx) const;
    float canvasScale() const;
    // True when a shown widget that is a raycast target lies under the point.
    bool isOverWidget(Vec2 screenPx) const;
    // Presses and releases buttons from this frame's pointer.
    void processPointer();
    const std::string& lastPressed() const { return lastPressed_; }
    void clear();

private:
    Scene& scene_;
    Button* pressed_ = nullptr;
    std::uint64_t pressedObject_ = 0;
    std::string lastPressed_;
};

// Numbers on labels: digit grouping, no decimals ("12,345").
std::string formatGrouped(long long value);

}  // namespace lv
