// The widget pass: the images, labels and outlines of the active objects on the canvas, drawn over the world
// back to front, each as the animators and pressed buttons above it have it look.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Math.h"
#include "platform/Outline.h"
#include "platform/Widget.h"
#include "platform/sdl/FrameView.h"
#include "platform/sdl/Look.h"
#include "platform/sdl/RenderStats.h"
#include "platform/sdl/ShapeAtlas.h"
#include "platform/sdl/ShapePainter.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextMeasure.h"

namespace lv {
class Component;
class GameObject;
class Scene;
}  // namespace lv

namespace lv::sdl {

class WidgetPass {
public:
    WidgetPass(ShapeAtlas& atlas, ShapePainter& painter, TextCache& texts, const FrameView& view, RenderStats& stats);
    void draw(const Scene& scene);

private:
    struct Item {
        enum Kind { Picture, Text, Frame } kind;
        int order;
        std::size_t object;
        std::size_t component;
        const Component* what;
        const Widget* rectOf;  // the widget whose rectangle an outline goes round
    };

    // The look of the object: its animators', its pressed button's and its parents', worked out once a frame.
    const Look& lookOf(const GameObject& o);
    // A rectangle of the canvas as a picture frame on screen: centre, width vector, downward height vector.
    void canvasFrame(const Rect& rect, const Look& look, Vec2& c, Vec2& u, Vec2& d) const;
    void drawImage(const Image& img, const Look& look);
    void drawLabel(const Label& label, const Look& look);
    // `grow` canvas pixels outside the widget's rectangle (the focus ring stands clear of the button's own outline).
    void drawOutline(const Outline& outline, const Widget& around, const Look& look, float grow = 0.0f);

    ShapeAtlas& atlas_;
    ShapePainter& painter_;
    TextCache& texts_;
    const FrameView& view_;
    RenderStats& stats_;
    struct StampedLook {
        Look look;
        std::uint64_t frame = 0;  // the frame it was worked out in
    };
    std::unordered_map<const GameObject*, StampedLook> looks_;
    std::uint64_t frame_ = 0;
    std::vector<Item> items_;  // this frame's widgets, kept for their room
    // The player's larger text: the sizes labels are drawn at are found by measuring, once the choice is on.
    bool largerText_ = false;
    std::unique_ptr<TextMeasure> measure_;
    Outline focusRing_;
};

}  // namespace lv::sdl
