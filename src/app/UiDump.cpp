// Writing the widget map of a scene.
#include "app/UiDump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Widgets.h"
#include "platform/sdl/TextMeasure.h"

namespace lv {

namespace {

// Where a rectangle of a widget stands once the animators of it and its parents have moved and scaled it
// about the widget's centre, in canvas pixels.
Rect placedRect(const Widget& w, const Rect& r) {
    const Vec2 pivot = w.canvasRect().centre();
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};
    for (const GameObject* o = &w.object(); o; o = o->parent())
        if (const Animator* a = o->get<Animator>()) {
            offset += a->visualOffset;
            scale = {scale.x * a->visualScale.x, scale.y * a->visualScale.y};
        }
    const Vec2 c = pivot + offset + Vec2{(r.centre().x - pivot.x) * scale.x, (r.centre().y - pivot.y) * scale.y};
    const Vec2 half{r.size().x * 0.5f * std::abs(scale.x), r.size().y * 0.5f * std::abs(scale.y)};
    return {c - half, c + half};
}

Rect placedRect(const Widget& w) {
    return placedRect(w, w.canvasRect());
}

// Where a label's text is drawn in its box, in canvas pixels: aligned across, centred up and down.
Rect textBox(const Label& label, const sdl::DrawnText& drawn, float scale) {
    const Rect r = label.canvasRect();
    const Vec2 size{static_cast<float>(drawn.w) / scale, static_cast<float>(drawn.h) / scale};
    float left = r.min.x;
    if (label.align == TextAlign::Centre) left = r.centre().x - size.x * 0.5f;
    if (label.align == TextAlign::Right) left = r.max.x - size.x;
    const float top = r.centre().y - size.y * 0.5f;
    return {{left, top}, {left + size.x, top + size.y}};
}

// How opaque the animators of a widget and its parents leave it.
float placedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Animator* a = o->get<Animator>()) alpha *= a->visualAlpha;
    return alpha;
}

// Shared by the press test and the listing, so a widget about to be destroyed neither covers a
// button nor appears in the map.
bool shownOn(const GameObject& o) {
    return !o.isMarkedForDestroy() && o.activeInHierarchy();
}

// The widget a press at this canvas point lands on: the highest depth, and of equal depths the latest made.
const Widget* topmostAt(const Scene& scene, Vec2 canvasPoint) {
    // Objects come in creation order, so the >= below is what lets the later of two equal depths
    // win.
    const Widget* best = nullptr;
    for (const GameObject* o : scene.allObjects()) {
        if (!shownOn(*o)) continue;
        for (const Widget* w : o->getAll<Widget>())
            if (w->enabled() && w->raycastTarget && placedRect(*w).contains(canvasPoint) &&
                (!best || w->sortingOrder >= best->sortingOrder))
                best = w;
    }
    return best;
}

// The share of a button's face where a press reaches it, from a grid of points over it: below 1, something
// that takes presses covers part of it.
float reachedShare(const Scene& scene, const Button& b, const Rect& at) {
    constexpr int kAcross = 5;
    int reached = 0;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAcross; ++j) {
            const Vec2 f{(static_cast<float>(i) + 0.5f) / kAcross, (static_cast<float>(j) + 0.5f) / kAcross};
            const Widget* under = topmostAt(scene, at.min + Vec2{at.size().x * f.x, at.size().y * f.y});
            if (under && under->object().getInParent<Button>() == &b) ++reached;
        }
    return static_cast<float>(reached) / (kAcross * kAcross);
}

// The depth a button is drawn at: that of the deepest-drawn widget of its own object (its face).
int faceOrder(const GameObject& o) {
    int order = 0;
    bool any = false;
    for (const Widget* w : o.getAll<Widget>())
        if (w->enabled() && !dynamic_cast<const Button*>(w)) {
            order = any ? std::max(order, w->sortingOrder) : w->sortingOrder;
            any = true;
        }
    return order;
}

// The text a button shows: the labels on it, in order.
std::string buttonText(const GameObject& o) {
    std::string text;
    for (const Label* l : o.getAll<Label>())
        if (l->enabled() && !l->text.empty()) text += (text.empty() ? "" : " ") + l->text;
    // The object's own labels come first, then each child's whole subtree: "Play" on one child and
    // "x2" on the next give "Play x2". Asking activeSelf() is enough, as the walk starts from a
    // shown object and goes down through active children.
    for (const GameObject* child : o.children())
        if (child->activeSelf()) {
            const std::string more = buttonText(*child);
            if (!more.empty()) text += (text.empty() ? "" : " ") + more;
        }
    return text;
}

}  // namespace

nlohmann::json dumpUi(const Scene& scene) {
    const Vec2 screen = scene.input().screenSize();
    const CanvasFit canvas = scene.ui().canvasFit();
    const float scale = canvas.scale;
    auto fractions = [&](const Rect& r) {
        const Vec2 min = canvas.toScreen(r.min), size = r.size() * canvas.scale;
        return nlohmann::json::array({min.x / screen.x, min.y / screen.y, size.x / screen.x, size.y / screen.y});
    };

    sdl::TextMeasure measure;
    nlohmann::json widgets = nlohmann::json::array();
    for (const GameObject* o : scene.allObjects()) {
        if (!shownOn(*o)) continue;
        if (const Button* b = o->get<Button>(); b && b->enabled()) {
            const Rect at = placedRect(*b);
            const Widget* under = topmostAt(scene, at.centre());
            const bool reached = under && under->object().getInParent<Button>() == b;
            widgets.push_back({{"name", o->name()},
                               {"kind", "button"},
                               {"text", buttonText(*o)},
                               {"rect", fractions(at)},
                               {"interactive", b->interactable && reached},
                               {"enabled", b->interactable},
                               {"order", faceOrder(*o)},
                               {"alpha", placedAlpha(*o)},
                               {"reach", reachedShare(scene, *b, at)}});
            // Only while the keyboard's or the pad's focus ring shows: a touch player's map is as it always was.
            if (b == scene.ui().focused()) widgets.back()["focused"] = true;
            continue;
        }
        for (const Widget* w : o->getAll<Widget>()) {
            if (!w->enabled()) continue;
            const auto* label = dynamic_cast<const Label*>(w);
            if (!label && !dynamic_cast<const Image*>(w)) continue;
            nlohmann::json entry{{"name", o->name()},
                                 {"kind", label ? "label" : "image"},
                                 {"text", label ? label->text : ""},
                                 {"rect", fractions(placedRect(*w))},
                                 {"interactive", false},
                                 {"enabled", true},
                                 {"order", w->sortingOrder},
                                 {"alpha", placedAlpha(*o)}};
            if (const Button* owner = o->getInParent<Button>()) entry["partOf"] = owner->object().name();
            if (label && measure.ok()) {
                const sdl::DrawnText drawn = measure.label(*label, scale, scene.services().player.largerText());
                entry["textRect"] = drawn.lines > 0 ? fractions(placedRect(*w, textBox(*label, drawn, scale))) : nullptr;
                entry["lines"] = drawn.lines;
                entry["wrapped"] = drawn.wrapped;
            }
            widgets.push_back(std::move(entry));
        }
    }
    nlohmann::json banner = nullptr;
    if (const auto* ads = SimulatedAdNetwork::of(scene.services().ads)) {
        const AdScreen ad = ads->screen();
        if (ad.banner) {
            const Rect& r = ad.bannerStrip;
            banner = nlohmann::json::array({r.min.x, r.min.y, r.size().x, r.size().y});
        }
    }
    return {{"widgets", widgets}, {"banner", banner}, {"canvas", fractions(Rect{{0.0f, 0.0f}, kCanvasSize})}};
}

}  // namespace lv
