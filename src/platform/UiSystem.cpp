// The canvas's scale, the "pointer over a widget" test and button presses.
#include "platform/UiSystem.h"

#include <algorithm>
#include <cmath>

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
    for (const GameObject* o = &w.object(); o; o = o->parent())
        if (auto* a = o->get<Animator>()) {
            offset += a->visualOffset;
            scale = {scale.x * a->visualScale.x, scale.y * a->visualScale.y};
        }
    const Vec2 c = r.centre() + offset;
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
    const auto& all = scene.allObjects();
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject* o = all[i];
        if (!(o->partKinds() & Component::kWidget) || o->isMarkedForDestroy() || !o->activeInHierarchy()) continue;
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
    if (p.pressedThisFrame) {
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
            if (under == was && was->interactable && was->shown()) {
                lastPressed_ = was->object().name();
                if (was->onPress) {
                    auto press = was->onPress;
                    press(*was);
                }
            }
        }
    }
}

void UiSystem::clear() {
    pressed_ = nullptr;
    pressedObject_ = 0;
}

}  // namespace lv
