// The widget pass: images, labels and outlines on the canvas, in depth order, each drawn as the animators and
// pressed buttons above it have it look.
#include "platform/sdl/WidgetPass.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdl/TextMeasure.h"

namespace lv::sdl {
namespace {

// Takes a disabled widget too, unlike the collecting loop in draw: lookOf needs a pivot that does
// not jump when a widget is switched off.
const Widget* firstWidget(const GameObject& o) {
    for (auto& c : o.components())
        if (!c->isRemoved())
            if (auto* w = dynamic_cast<const Widget*>(c.get())) return w;
    return nullptr;
}

}  // namespace

namespace {
// The keyboard's and the pad's focus: a warm white ring round the button, clear of its own outline.
constexpr Colour kFocusColour{1.0f, 0.95f, 0.55f, 1.0f};
constexpr float kFocusThickness = 5.0f;
constexpr float kFocusGap = 6.0f;
}  // namespace

WidgetPass::WidgetPass(ShapeAtlas& atlas, ShapePainter& painter, TextCache& texts, const FrameView& view, RenderStats& stats)
    : atlas_(atlas), painter_(painter), texts_(texts), view_(view), stats_(stats) {
    focusRing_.colour = kFocusColour;
    focusRing_.thickness = kFocusThickness;
}

void WidgetPass::draw(const Scene& scene) {
    ++frame_;
    largerText_ = scene.services().player.largerText();
    if (largerText_ && !measure_) measure_ = std::make_unique<TextMeasure>();
    const auto& objects = scene.allObjects();
    // Looks are kept from frame to frame (stamped with their frame) so that drawing allocates nothing; the
    // objects that are gone are let go once they outnumber those still there.
    if (looks_.size() > 2 * objects.size() + 64) looks_.clear();
    auto& widgets = items_;
    widgets.clear();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const GameObject* o = objects[i];
        if (o->isMarkedForDestroy() || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        const Widget* rectOf = nullptr;
        const std::size_t firstWidgetItem = widgets.size();
        for (std::size_t k = 0; k < comps.size(); ++k) {
            const Component* c = comps[k].get();
            if (c->isRemoved() || !c->enabled()) continue;
            if (auto* wdg = dynamic_cast<const Widget*>(c); wdg && !rectOf) rectOf = wdg;
            if (auto* img = dynamic_cast<const Image*>(c)) {
                widgets.push_back({Item::Picture, img->sortingOrder, i, k, c, img});
            } else if (auto* lab = dynamic_cast<const Label*>(c)) {
                widgets.push_back({Item::Text, lab->sortingOrder, i, k, c, lab});
            } else if (dynamic_cast<const Outline*>(c)) {
                widgets.push_back({Item::Frame, 0, i, k, c, nullptr});
            }
        }
        // An outline goes round the first widget of its object and is drawn at that widget's depth.
        for (std::size_t k = firstWidgetItem; k < widgets.size(); ++k)
            if (auto& it = widgets[k]; it.kind == Item::Frame) {
                it.rectOf = rectOf;
                it.order = rectOf ? rectOf->sortingOrder : 0;
            }
    }
    std::sort(widgets.begin(), widgets.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.object != b.object) return a.object < b.object;
        return a.component < b.component;
    });

    for (const auto& it : widgets) {
        const Look& look = lookOf(it.what->object());
        if (look.alpha <= 0.002f) continue;
        switch (it.kind) {
            case Item::Picture:
                drawImage(*static_cast<const Image*>(it.what), look);
                break;
            case Item::Text:
                drawLabel(*static_cast<const Label*>(it.what), look);
                break;
            case Item::Frame:
                if (it.rectOf) drawOutline(*static_cast<const Outline*>(it.what), *it.rectOf, look);
                break;
        }
    }
    // Over everything, so no panel part hides it.
    if (const Button* focused = scene.ui().focused()) drawOutline(focusRing_, *focused, lookOf(focused->object()), kFocusGap);
}

// Starts from the parent's look and adds the object's own, so a change high up reaches everything
// below. The frame stamp lets siblings share a parent's result instead of climbing again.
const Look& WidgetPass::lookOf(const GameObject& o) {
    if (auto it = looks_.find(&o); it != looks_.end() && it->second.frame == frame_) return it->second.look;
    Look look = o.parent() ? lookOf(*o.parent()) : Look{};
    const Widget* own = firstWidget(o);
    // Turns and scales go about the object's first widget, or about the middle of the canvas when
    // it has none.
    const Vec2 pivot = own ? own->canvasRect().centre() : kCanvasSize * 0.5f;
    if (const Animator* an = o.get<Animator>()) {
        // Read the product from the right: the pivot moves to the origin, the scale and turn
        // happen there, it moves back with the offset, and the parent's matrix comes last.
        if (an->visualScale != Vec2{1, 1} || an->visualOffset != Vec2{} || an->visualRotation != 0.0f) {
            // The canvas runs y down: a counter-clockwise turn on screen is a negative angle here.
            look.m = look.m * Affine::translate(pivot + an->visualOffset) * Affine::rotate(-an->visualRotation) *
                     Affine::scale(an->visualScale) * Affine::translate(-pivot);
        }
        // Fades multiply: 0.5 under a parent at 0.5 shows at 0.25.
        look.alpha *= an->visualAlpha;
    }
    if (const Button* b = o.get<Button>(); b && b->held() && b->isActiveAndEnabled()) {
        // Pressed: a little smaller and darker, with everything on the button.
        const Vec2 bc = b->canvasRect().centre();
        look.m = look.m * Affine::translate(bc) * Affine::scale({0.93f, 0.93f}) * Affine::translate(-bc);
        look.shade *= 0.72f;
    }
    StampedLook& kept = looks_[&o];
    // References into an unordered_map survive later insertions, so the one returned holds until
    // draw clears the map.
    kept = {look, frame_};
    return kept.look;
}

// The centre goes through the whole matrix, the two sides without its translation. With no look, a
// 200 x 100 rectangle at a canvas scale of 0.5 gives u = (100, 0) and d = (0, 50).
void WidgetPass::canvasFrame(const Rect& rect, const Look& look, Vec2& c, Vec2& u, Vec2& d) const {
    const Vec2 centre = look.m.apply(rect.centre());
    c = view_.canvasToView(centre);
    u = look.m.applyVector({rect.size().x, 0.0f}) * view_.canvasScale;
    d = look.m.applyVector({0.0f, rect.size().y}) * view_.canvasScale;
}

void WidgetPass::drawImage(const Image& img, const Look& look) {
    Vec2 c, u, d;
    Rect rect = img.canvasRect();
    // A plain panel as large as the canvas is a screen's backdrop: on a view taller than the canvas it covers
    // the world above and below it too (and moves with its animations all the same).
    if (img.picture == SpriteShape::Box && coversCanvas(rect) && view_.canvasScale > 0.0f)
        rect = Rect{{std::min(rect.min.x, -view_.canvasOrigin.x / view_.canvasScale),
                     std::min(rect.min.y, -view_.canvasOrigin.y / view_.canvasScale)},
                    {std::max(rect.max.x, (view_.viewW - view_.canvasOrigin.x) / view_.canvasScale),
                     std::max(rect.max.y, (view_.viewH - view_.canvasOrigin.y) / view_.canvasScale)}};
    canvasFrame(rect, look, c, u, d);
    const SDL_BlendMode blend = img.picture == SpriteShape::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    painter_.shape(img.picture, img.param, c, u, d, applyLook(img.colour, look), blend,
                   u.length() / std::max(1e-6f, rect.size().x));
}

void WidgetPass::drawLabel(const Label& label, const Look& look) {
    if (label.text.empty()) return;
    const Colour colour = applyLook(label.colour, look);
    if (colour.a <= 0.004f) return;
    const Rect rect = label.canvasRect();
    const int px = largerText_ && measure_ ? measure_->drawnPx(label, view_.canvasScale, true)
                                           : std::max(4, static_cast<int>(std::lround(label.fontSize * view_.canvasScale)));
    const int boxPx = static_cast<int>(rect.size().x * view_.canvasScale);
    const TextPicture* t = texts_.text(label.text, px, label.bold, 0, label.glow, label.align);
    if (!t) return;
    float shrink = 1.0f;  // a one-line label too wide for its box is drawn smaller
    if (label.oneLine)
        shrink = labelOneLineScale(t->w, boxPx);
    else if (const int wrapPx = labelWrapPx(t->w, boxPx))
        t = texts_.text(label.text, px, label.bold, wrapPx, label.glow, label.align);  // too wide: wrap
    if (!t) return;
    ++stats_.labels;

    // Where the text's own box stands on the canvas: aligned in the rectangle, centred up and down.
    const Vec2 size{t->w * shrink / view_.canvasScale, t->h * shrink / view_.canvasScale};
    float left = rect.min.x;
    if (label.align == TextAlign::Centre) left = rect.centre().x - size.x * 0.5f;
    if (label.align == TextAlign::Right) left = rect.max.x - size.x;
    const float topY = rect.centre().y - size.y * 0.5f;
    const Rect box{{left, topY}, {left + size.x, topY + size.y}};

    Vec2 c, u, d;
    canvasFrame(box, look, c, u, d);
    if (cross(u, d) < 0) u = -u;  // text is never drawn mirrored
    const float w = u.length(), h = d.length();
    if (w < 1 || h < 1 || view_.offView(c, w + h)) return;
    float angle = radToDeg(std::atan2(u.y, u.x));
    if (std::fabs(angle) < 0.05f) angle = 0.0f;
    if (t->halo) {
        const float padX = t->pad * w / t->w, padY = t->pad * h / t->h;
        Colour haloColour = colour;
        haloColour.a *= 0.6f;
        painter_.piece(c, angle, -w * 0.5f - padX, -h * 0.5f - padY, w * 0.5f + padX, h * 0.5f + padY, t->halo, nullptr, 0,
                       haloColour, SDL_BLENDMODE_ADD);
    }
    painter_.piece(c, angle, -w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f, t->texture, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
}

void WidgetPass::drawOutline(const Outline& outline, const Widget& around, const Look& look, float grow) {
    const Colour colour = applyLook(outline.colour, look);
    if (colour.a <= 0.004f || outline.thickness <= 0.0f) return;
    Vec2 c, u, d;
    const Rect rect = around.canvasRect();
    canvasFrame({rect.min - Vec2{grow, grow}, rect.max + Vec2{grow, grow}}, look, c, u, d);
    if (cross(u, d) < 0) u = -u;
    const float w = u.length(), h = d.length();
    if (w < 1 || h < 1) return;
    float angle = radToDeg(std::atan2(u.y, u.x));
    if (std::fabs(angle) < 0.05f) angle = 0.0f;
    const float scale =
        std::sqrt(std::fabs(cross(u, d)) / std::max(1.0f, around.canvasRect().size().x * around.canvasRect().size().y));
    const float th = std::max(1.0f, outline.thickness * scale);
    // A rounded picture gets a rounded outline.
    float radius = 0.0f;
    for (auto* img : around.object().getAll<Image>())
        if (img->picture == SpriteShape::RoundedBox) {
            const float detail = shapeDetail(SpriteShape::RoundedBox, img->param);
            const float half = 0.5f * std::min(w, h);
            radius = std::min(half, detail <= 1.0f ? detail * half : detail * w / std::max(1.0f, around.canvasRect().size().x));
        }
    const float x0 = -w * 0.5f - th, x3 = w * 0.5f + th, y0 = -h * 0.5f - th, y3 = h * 0.5f + th;
    const float R = radius + th;
    if (radius < 1.0f) {
        painter_.piece(c, angle, x0, y0, x3, y0 + th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        painter_.piece(c, angle, x0, y3 - th, x3, y3, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        painter_.piece(c, angle, x0, y0 + th, x0 + th, y3 - th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        painter_.piece(c, angle, x3 - th, y0 + th, x3, y3 - th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
        return;
    }
    // Corners from a ring as thick, relative to its radius, as the outline; straight runs between.
    const float ringDetail = std::clamp(std::round(th / R * 32.0f) / 32.0f, 1.0f / 32.0f, 1.0f);
    const auto& lv = atlas_.level(atlas_.shapeSet(SpriteShape::Ring, ringDetail), 2.0f * R);
    const int T = lv.size, H = T / 2;
    const SDL_Rect tl{0, 0, H, H}, tr{H, 0, H, H}, bl{0, H, H, H}, br{H, H, H, H};
    painter_.piece(c, angle, x0, y0, x0 + R, y0 + R, lv.texture, &tl, T, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x3 - R, y0, x3, y0 + R, lv.texture, &tr, T, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x0, y3 - R, x0 + R, y3, lv.texture, &bl, T, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x3 - R, y3 - R, x3, y3, lv.texture, &br, T, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x0 + R, y0, x3 - R, y0 + th, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x0 + R, y3 - th, x3 - R, y3, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x0, y0 + R, x0 + th, y3 - R, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
    painter_.piece(c, angle, x3 - th, y0 + R, x3, y3 - R, nullptr, nullptr, 0, colour, SDL_BLENDMODE_BLEND);
}

}  // namespace lv::sdl
