// The world pass: sprites, lights, lines, trails and particles of the active objects, put in depth order
// and drawn as the animators above them have them look.
#include "platform/sdl/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlColour.h"

namespace lv::sdl {
namespace {

// Each frame's drawable components are collected into one flat list, sorted, and painted one by
// one in that order. Every item is drawn through a Look, the transform and opacity its own and its
// parents' animators add on top of the object's pose. Sprites and lights go to the shape painter,
// lines and trails to the ribbon painter, and particles are batched straight into one geometry
// call per effect. The scratch vectors are shared between the draw methods, so each method clears
// what it uses before filling it.
constexpr float kLightGain = 0.8f;
constexpr float kLineGlowWidth = 3.5f;  // a line's glow, in widths of the line

}  // namespace

WorldPass::WorldPass(DrawCalls& calls, bool software, ShapeAtlas& atlas, ShapePainter& painter, RibbonPainter& ribbons,
                     const FrameView& view, RenderStats& stats)
    : r_(calls), software_(software), atlas_(atlas), painter_(painter), ribbons_(ribbons), view_(view), stats_(stats) {}

namespace {
// An object's look from its animators and its parents'.
Look lookUp(const GameObject& o, float interp) {
    // The parents' look comes first and this object's transform is multiplied on its right, so a
    // point goes through the object's own animator before its parents'. Opacities multiply down
    // the chain: a parent at 0.5 and a child at 0.5 draw the child at 0.25.
    Look look = o.parent() ? lookUp(*o.parent(), interp) : Look{};
    if (const Animator* an = o.get<Animator>()) {
        if (an->visualScale != Vec2{1, 1} || an->visualOffset != Vec2{} || an->visualRotation != 0.0f) {
            // Turning and scaling happen about the object's drawn position, not the world's
            // origin. With the pivot at (10, 0) and a scale of 2, a point at (12, 0) lands on (14,
            // 0) while the pivot itself stays put.
            const Vec2 pivot = o.drawPose(interp).position;
            look.m = look.m * Affine::translate(pivot + an->visualOffset) * Affine::rotate(an->visualRotation) *
                     Affine::scale(an->visualScale) * Affine::translate(-pivot);
        }
        look.alpha *= an->visualAlpha;
    }
    return look;
}
}  // namespace

void WorldPass::draw(const Scene& scene, const Camera* cam) {
    if (!cam) return;
    const auto& objects = scene.allObjects();
    looks_.resize(objects.size());
    // Only the flags are reset; the old looks remain in looks_ and are stale until lookOf refills
    // them. Skipped objects still hold their index, so both vectors match the scene's list.
    looked_.assign(objects.size(), 0);
    auto& world = items_;
    world.clear();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const GameObject* o = objects[i];
        if (o->isMarkedForDestroy() || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        for (std::size_t k = 0; k < comps.size(); ++k) {
            const Component* c = comps[k].get();
            if (c->isRemoved() || !c->enabled()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                if (s->visible) world.push_back({Item::Sprite, s->sortingOrder, i, k, c});
            } else if (auto* l = dynamic_cast<const Light2D*>(c)) {
                world.push_back({Item::Light, l->sortingOrder, i, k, c});
            } else if (auto* ls = dynamic_cast<const LineStrip*>(c)) {
                world.push_back({Item::Line, ls->sortingOrder, i, k, c});
            } else if (auto* t = dynamic_cast<const Trail*>(c)) {
                world.push_back({Item::TrailRibbon, t->sortingOrder, i, k, c});
            } else if (auto* p = dynamic_cast<const ParticleEffect*>(c)) {
                world.push_back({Item::Particles, p->sortingOrder, i, k, c});
            }
        }
    }
    // std::sort does not keep equal items in order, but object and component index together are
    // unique to an item, so no two compare equal and overlapping items cannot swap from frame to
    // frame.
    std::sort(world.begin(), world.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.object != b.object) return a.object < b.object;
        return a.component < b.component;
    });

    for (const auto& it : world) {
        const Look& look = lookOf(it.object, it.what->object());
        // An opacity of 0.002 is about half a step of an 8-bit channel, so nothing visible is
        // lost.
        if (look.alpha <= 0.002f) continue;
        switch (it.kind) {
            case Item::Sprite:
                drawSprite(*static_cast<const SpriteRenderer*>(it.what), look);
                break;
            case Item::Light:
                drawLight(*static_cast<const Light2D*>(it.what), look);
                break;
            case Item::Line:
                drawLine(*static_cast<const LineStrip*>(it.what), look);
                break;
            case Item::TrailRibbon:
                drawTrail(*static_cast<const Trail*>(it.what), look);
                break;
            case Item::Particles:
                drawParticles(*static_cast<const ParticleEffect*>(it.what), look);
                break;
        }
    }
}

// Fills the entry on first use, so an object with several components climbs its parents once. `o`
// must be the object at `index`, and the returned reference holds only until looks_ is next
// resized.
const Look& WorldPass::lookOf(std::size_t index, const GameObject& o) {
    if (!looked_[index]) {
        looks_[index] = lookUp(o, view_.interp);
        looked_[index] = 1;
    }
    return looks_[index];
}

void WorldPass::drawSprite(const SpriteRenderer& s, const Look& look) {
    const Pose pose = s.object().drawPose(view_.interp);
    // The picture's frame in the world: its centre, its width vector and its downward height vector.
    const Vec2 half = s.size * 0.5f;
    const Vec2 centreLocal = s.offset;
    const Vec2 uLocal = rotate({half.x, 0.0f}, s.rotation), upLocal = rotate({0.0f, half.y}, s.rotation);
    const Vec2 c = look.m.apply(pose.apply(centreLocal));
    // Subtracting the transformed centre cancels the translation and leaves the half-width as a
    // pure direction, with the rotation and scale of pose and look in it. The same is done for the
    // height.
    const Vec2 right = look.m.apply(pose.apply(centreLocal + uLocal)) - c;
    const Vec2 up = look.m.apply(pose.apply(centreLocal + upLocal)) - c;
    const Colour colour = applyLook(s.colour, look);
    const SDL_BlendMode blend = s.shape == SpriteShape::Glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const Vec2 u = view_.toScreenVector(right) * 2.0f;
    // The half vectors are doubled to full sides, and the height is negated to point down the
    // picture. The last argument is pixels per unit of sprite width: a sprite 2 units wide
    // covering 200 pixels gives 100. The floor keeps a zero width from dividing by zero.
    painter_.shape(s.shape, s.param, view_.toScreen(c), u, view_.toScreenVector(-up) * 2.0f, colour, blend,
                   u.length() / std::max(1e-6f, std::fabs(s.size.x)));
}

void WorldPass::drawLight(const Light2D& l, const Look& look) {
    const Pose pose = l.object().drawPose(view_.interp);
    const Vec2 c = look.m.apply(pose.apply(l.offset));
    // A light keeps its own radius whatever the object's scale; an animator's scale still shrinks it.
    const float sx = Vec2{look.m.a, look.m.b}.length(), sy = Vec2{look.m.c, look.m.d}.length();
    Colour col = l.colour;
    // Intensity and opacity meet in one alpha, capped at 1. At full opacity an intensity of 1.25
    // already reaches the cap (1.25 x 0.8 = 1), and more adds nothing.
    col.a = std::clamp(l.intensity * l.colour.a * look.alpha * kLightGain, 0.0f, 1.0f);
    ++stats_.lights;
    painter_.glow(view_.toScreen(c), l.radius * view_.ppu * sx, l.radius * view_.ppu * sy, col);
}

// The points are taken as world positions: the look is applied to them, but not the object's pose.
void WorldPass::drawLine(const LineStrip& line, const Look& look) {
    if (line.points.size() < 2) return;
    // The square root of the determinant is the mean scale, since a ribbon has one width for both
    // axes: a look scaling by 4 and 1 widens the line by 2.
    const float sx = std::sqrt(std::fabs(look.m.a * look.m.d - look.m.b * look.m.c));
    const float hw = std::max(0.5f, line.width * view_.ppu * sx * 0.5f);
    auto& pts = pts_;
    pts.clear();
    float total = 0.0f;
    auto& along = along_;
    along.assign(line.points.size(), 0.0f);
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        total += distance(line.points[i].xy(), line.points[i - 1].xy());
        along[i] = total;
    }
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        // The colour runs by distance along the line, not by point number: points at 0, 1 and 4
        // give the middle one t = 0.25. If all points coincide the total is 0 and the index is
        // used; the check for two points above keeps that divisor from being 0.
        const float t = total > 0 ? along[i] / total : static_cast<float>(i) / (line.points.size() - 1);
        pts.push_back(
            {view_.toScreen(look.m.apply(line.points[i].xy())), hw, applyLook(lerp(line.startColour, line.endColour, t), look)});
    }
    ++stats_.lines;
    if (line.glow) {
        if (software_)
            ribbons_.glowAlong(pts, kLineGlowWidth, 0.55f, RibbonPainter::GlowEnds::Square);
        else
            ribbons_.strip(pts, kLineGlowWidth, atlas_.softStripe(), SDL_BLENDMODE_ADD, 0.55f);
    }
    // A neon tube: the glowing line's body runs whiter than its glow.
    ribbons_.strip(pts, 1.0f, nullptr, SDL_BLENDMODE_BLEND, 1.0f, line.glow ? 0.3f : 0.0f);
}

void WorldPass::drawTrail(const Trail& trail, const Look& look) {
    const auto& points = trail.points();
    if (trail.lifetime <= 0.0f || points.empty()) return;
    auto& pts = pts_;
    pts.clear();
    for (const auto& p : points) {
        // Half way through its lifetime a point has half the width and a quarter of the opacity.
        // The check above rules out a lifetime of 0 here.
        const float life = std::clamp(1.0f - p.age / trail.lifetime, 0.0f, 1.0f);
        Colour col = applyLook(trail.startColour, look);
        col.a *= life * life;
        pts.push_back(
            {view_.toScreen(look.m.apply(p.position)), std::max(0.3f, trail.startWidth * view_.ppu * 0.5f * life), col});
    }
    // The ribbon reaches the object where it is drawn now, not where it stood at the last tick.
    const Vec2 head = view_.toScreen(look.m.apply(trail.object().drawPose(view_.interp).position));
    // The points run from oldest to newest, so the head joins at the back. Within half a pixel it
    // is left out, which avoids a tiny segment with no clear direction.
    if (distance(head, pts.back().p) > 0.5f) {
        StripPoint last = pts.back();
        last.p = head;
        last.halfWidth = trail.startWidth * view_.ppu * 0.5f;
        last.colour = applyLook(trail.startColour, look);
        pts.push_back(last);
    }
    ++stats_.trails;
    if (software_)
        ribbons_.glowAlong(pts, 1.6f, 0.9f, RibbonPainter::GlowEnds::Round);
    else
        ribbons_.strip(pts, 1.6f, atlas_.softStripe(), SDL_BLENDMODE_ADD, 0.9f);
}

void WorldPass::drawParticles(const ParticleEffect& fx, const Look& look) {
    const auto& ps = fx.particles();
    if (ps.empty()) return;
    const float sx = std::sqrt(std::fabs(look.m.a * look.m.d - look.m.b * look.m.c));
    ShapeSet& set = atlas_.shapeSet(fx.glow ? SpriteShape::Glow : SpriteShape::Circle, 0);
    // This is the largest diameter a particle can reach, as sizes are interpolated between start
    // and end. One texture level is picked for it because the whole effect goes out in a single
    // call with one texture.
    const float biggest = std::max(fx.sizeStart, fx.sizeEnd) * view_.ppu * sx * (fx.glow ? 2.2f : 1.0f);
    const auto& lv = atlas_.level(set, biggest);
    verts_.clear();
    indices_.clear();
    for (const auto& p : ps) {
        // A particle without a life span counts as finished: t = 1 makes its alpha 0 below, and it
        // is dropped.
        const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        // Glowing particles are drawn as soft dots wider than their size, which their hot middle fills.
        const float radius = 0.5f * lerp(fx.sizeStart, fx.sizeEnd, t) * view_.ppu * sx * (fx.glow ? 2.2f : 1.0f);
        if (radius < 0.4f) continue;
        const Vec2 c = view_.toScreen(look.m.apply(p.position));
        if (view_.offView(c, radius)) continue;
        Colour col = applyLook(p.colour, look);
        col.a *= 1.0f - t * t;
        if (col.a <= 0.004f) continue;
        const SDL_Color k = toSdl(col);
        // Whole pixels keep each dot on the software renderer's straight-copy path.
        const float x0 = std::round(c.x - radius), y0 = std::round(c.y - radius);
        // Both edges can round to the same pixel: a centre at 10 with radius 0.4 gives 10 and 10.
        // Forcing the far edge one pixel on keeps such a dot visible.
        const float x1 = std::max(x0 + 1.0f, std::round(c.x + radius)), y1 = std::max(y0 + 1.0f, std::round(c.y + radius));
        const int base = static_cast<int>(verts_.size());
        verts_.push_back({{x0, y0}, k, {0, 0}});
        verts_.push_back({{x1, y0}, k, {1, 0}});
        verts_.push_back({{x1, y1}, k, {1, 1}});
        verts_.push_back({{x0, y1}, k, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2, offset by the vertices
        // already queued.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        ++stats_.particles;
    }
    if (verts_.empty()) return;
    // The tint stays white because each particle's colour is in its vertices.
    r_.textureLook(lv.texture, {255, 255, 255, 255}, fx.glow ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    r_.geometry(lv.texture, verts_.data(), static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace lv::sdl
