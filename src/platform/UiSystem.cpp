// The canvas's scale, the "pointer over a widget" test and button presses.
#include "platform/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Widget.h"

namespace lv {

CanvasFit UiSystem::canvasFit() const {
    return fitCanvas(scene_.input().screenSize(), scene_.input().safeArea());
}

float UiSystem::canvasScale() const {
    return canvasFit().scale;
}

Vec2 UiSystem::screenToCanvas(Vec2 p) const {
    return canvasFit().toCanvas(p);
}

Vec2 UiSystem::canvasToScreen(Vec2 p) const {
    return canvasFit().toScreen(p);
}

namespace {
// Where a widget stands once the animators of it and its parents have moved and scaled it.
Rect effectiveRect(const Widget& w) {
    Rect r = w.canvasRect();
    Vec2 offset;
    Vec2 scale{1, 1};
    // From the widget up to its root, offsets add and scales multiply: a parent at 2 and a widget
    // at 0.5 cancel out. A parent's scale does not stretch a child's offset.
    for (const GameObject* o = &w.object(); o; o = o->parent())
        if (auto* a = o->get<Animator>()) {
            offset += a->visualOffset;
            scale = {scale.x * a->visualScale.x, scale.y * a->visualScale.y};
        }
    const Vec2 c = r.centre() + offset;
    // A negative scale mirrors the widget; without abs its min would exceed its max.
    const Vec2 half{r.size().x * 0.5f * std::abs(scale.x), r.size().y * 0.5f * std::abs(scale.y)};
    return {c - half, c + half};
}

struct Hit {
    Widget* widget = nullptr;
    int order = 0;
    std::size_t index = 0;
};

Hit topmostAt(const Scene& scene, Vec2 canvasPoint) {
    Hit best;
    const auto& all = scene.awakeObjects();
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject* o = all[i];
        if (!(o->partKinds() & Component::kWidget) || o->isMarkedForDestroy()) continue;
        for (const auto& c : o->components()) {
            if (c->isRemoved() || !(c->kinds() & Component::kWidget)) continue;
            auto* w = static_cast<Widget*>(c.get());
            if (!w->enabled() || !w->raycastTarget) continue;
            const Rect at = effectiveRect(*w);
            if (!at.contains(canvasPoint) && !coversCanvas(at)) continue;
            if (!best.widget || w->sortingOrder > best.order || (w->sortingOrder == best.order && i >= best.index))
                best = {w, w->sortingOrder, i};
        }
    }
    return best;
}
}  // namespace

bool UiSystem::isOverWidget(Vec2 screenPx) const {
    return topmostAt(scene_, screenToCanvas(screenPx)).widget != nullptr;
}

void UiSystem::processPointer() {
    const PointerState& p = scene_.input().pointer();
    if (pressed_ && !scene_.resolve(pressedObject_)) pressed_ = nullptr;
    if (p.pressedThisFrame && !p.steered) {
        Hit h = topmostAt(scene_, screenToCanvas(p.position));
        Button* b = h.widget ? h.widget->object().getInParent<Button>() : nullptr;
        if (b && b->interactable && b->shown()) {
            pressed_ = b;
            pressedObject_ = b->object().id();
            b->held_ = true;
        }
    }
    if (p.releasedThisFrame || (!p.held && pressed_ && !p.pressedThisFrame)) {
        Button* was = pressed_;
        pressed_ = nullptr;
        if (was) {
            was->held_ = false;
            Hit h = topmostAt(scene_, screenToCanvas(p.position));
            Button* under = h.widget ? h.widget->object().getInParent<Button>() : nullptr;
            // A button a finger held fires only for that finger, never where the keys' or the stick's pull let go.
            if (under == was && was->interactable && was->shown() && !p.steered) fire(*was);
        }
    }
    // A finger, the mouse or a pull of the keys or the stick puts the focus ring away: in play it would only stand
    // on the pause button, for a stray A to press.
    if (p.pressedThisFrame) focusShown_ = false;
}

void UiSystem::fire(Button& b) {
    lastPressed_ = b.object().name();
    if (b.onPress) {
        auto press = b.onPress;
        press(b);
    }
}

void UiSystem::clear() {
    pressed_ = nullptr;
    pressedObject_ = 0;
    focusedObject_ = 0;
}

namespace {

// How opaque the animators of a widget and its parents leave it.
float shownAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Animator* a = o->get<Animator>()) alpha *= a->visualAlpha;
    return alpha;
}

// A faded-out button is not walked to: the ring would stand round nothing.
constexpr float kFadedOut = 0.05f;

}  // namespace

std::vector<Button*> UiSystem::focusOrder() const {
    struct Placed {
        Button* button;
        Vec2 centre;
        float height;
    };
    std::vector<Placed> placed;
    for (GameObject* o : scene_.allObjects()) {
        if (!(o->partKinds() & Component::kWidget) || o->isMarkedForDestroy() || !o->activeInHierarchy()) continue;
        Button* b = o->get<Button>();
        if (!b || !b->shown() || !b->interactable || b->isRemoved()) continue;
        const Rect r = effectiveRect(*b);
        const Hit h = topmostAt(scene_, r.centre());
        if (!h.widget || h.widget->object().getInParent<Button>() != b || shownAlpha(*o) < kFadedOut) continue;
        placed.push_back({b, r.centre(), r.size().y});
    }
    // Rows first: buttons whose centres lie within half the lower one's height share a row.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.centre.y < b.centre.y; });
    std::vector<Button*> order;
    for (std::size_t start = 0; start < placed.size();) {
        std::size_t end = start + 1;
        while (end < placed.size() &&
               placed[end].centre.y - placed[start].centre.y < 0.5f * std::min(placed[start].height, placed[end].height))
            ++end;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start), placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = start; i < end; ++i) order.push_back(placed[i].button);
        start = end;
    }
    return order;
}

Button* UiSystem::focused() const {
    if (!focusShown_) return nullptr;
    GameObject* o = scene_.resolve(focusedObject_);
    return o ? o->get<Button>() : nullptr;
}

void UiSystem::focus(const Button* b) {
    focusedObject_ = b ? b->object().id() : 0;
}

void UiSystem::walk(Walk way) {
    const std::vector<Button*> order = focusOrder();
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), focused());
    if (at == order.end()) {
        focus(order.front());
        return;
    }
    if (way == Walk::Next) {
        focus(std::next(at) == order.end() ? order.front() : *std::next(at));
        return;
    }
    if (way == Walk::Previous) {
        focus(at == order.begin() ? order.back() : *std::prev(at));
        return;
    }
    // The d-pad: the nearest button that way, a button off to the side counting as twice as far.
    const Vec2 dir = way == Walk::Up     ? Vec2{0, -1}
                     : way == Walk::Down ? Vec2{0, 1}
                     : way == Walk::Left ? Vec2{-1, 0}
                                         : Vec2{1, 0};
    const Vec2 from = effectiveRect(**at).centre();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : order) {
        const Vec2 d = effectiveRect(*b).centre() - from;
        const float along = dot(d, dir);
        if (along < 1.0f) continue;
        const float score = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) focus(best);
}

bool UiSystem::pressAnswering(std::uint8_t role) {
    Button* best = nullptr;
    int bestOrder = 0;
    for (Button* b : focusOrder())
        if ((b->answers & role) && (!best || b->sortingOrder >= bestOrder)) {
            best = b;
            bestOrder = b->sortingOrder;
        }
    if (!best) return false;
    fire(*best);
    return true;
}

void UiSystem::processControls() {
    backUnanswered_ = false;
    const Input& input = scene_.input();
    const PointerState& p = input.pointer();
    // Enter or A while the keyboard's or the pad's pull holds the ball, or lets it go, is the pull's.
    const bool pulling = p.steered && (p.held || p.releasedThisFrame);
    for (const ControlEvent& e : input.controlEvents()) {
        std::optional<Walk> way;
        bool press = false, back = false, pause = false;
        if (e.isKeyDown(Key::Tab)) way = input.controls().held(Key::Shift) ? Walk::Previous : Walk::Next;
        if (e.isPadDown(PadButton::DpadUp) || (arrowsWalk_ && e.isKeyDown(Key::Up))) way = Walk::Up;
        if (e.isPadDown(PadButton::DpadDown) || (arrowsWalk_ && e.isKeyDown(Key::Down))) way = Walk::Down;
        if (e.isPadDown(PadButton::DpadLeft) || (arrowsWalk_ && e.isKeyDown(Key::Left))) way = Walk::Left;
        if (e.isPadDown(PadButton::DpadRight) || (arrowsWalk_ && e.isKeyDown(Key::Right))) way = Walk::Right;
        press = (e.isKeyDown(Key::Enter) || e.isPadDown(PadButton::A)) && !pulling;
        back = e.isKeyDown(Key::Escape) || e.isPadDown(PadButton::B) || e.isPadDown(PadButton::Back);
        pause = e.isPadDown(PadButton::Start) || e.isPadDown(PadButton::LeftShoulder) || e.isPadDown(PadButton::RightShoulder);
        if (!way && !press && !back && !pause) continue;
        // The first of these keys only brings the ring out, on the button it last stood on or the first one.
        const bool wasShown = focusShown_;
        focusShown_ = true;
        if (back) {
            if (!pressAnswering(Button::kBack) && e.kind == ControlEvent::Kind::KeyDown) backUnanswered_ = true;
        } else if (pause) {
            pressAnswering(Button::kPause);
        } else if (!wasShown || !focused()) {
            const std::vector<Button*> order = focusOrder();
            if (std::find(order.begin(), order.end(), focused()) == order.end()) focus(order.empty() ? nullptr : order.front());
        } else if (way) {
            walk(*way);
        } else if (Button* b = focused()) {
            fire(*b);
        }
    }
    // A panel that opened or went away: the ring moves to the first button that can be pressed now.
    if (focusShown_) {
        const std::vector<Button*> order = focusOrder();
        if (std::find(order.begin(), order.end(), focused()) == order.end()) focus(order.empty() ? nullptr : order.front());
    }
}

}  // namespace lv
