// Reads the scene as a player reads the screen: every shape near the ball's flight, and what touching it means.
#include "app/SeenShape.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/LaserWatch.h"
#include "hazards/LaserBeamCycle.h"
#include "hazards/SpikeSpinner.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/PowerUp.h"
#include "shared/Tags.h"

namespace lv {

namespace {

using Kind = SeenShape::Kind;

int tagValue(const GameObject& o, Kind& kind) {
    static constexpr std::pair<std::string_view, int> gems[] = {{"Coin1", 1}, {"Coin2", 2}, {"Coin3", 5}};
    for (auto [tag, value] : gems)
        if (o.compareTag(tag)) {
            kind = Kind::Gem;
            return value;
        }
    for (const PowerUpDef& d : kPowerUps)
        if (o.compareTag(d.tag)) {
            kind = Kind::Pickup;
            return d.autoplayerWants;
        }
    return -1;
}

// Where a shape stands and how the body that carries it moves.
void describeShape(const Shape& s, SeenShape& th) {
    const GameObject& o = s.object();
    const Pose pose = o.worldPose();
    const Vec2 sc{std::abs(pose.scale.x), std::abs(pose.scale.y)};
    th.centre = s.worldCentre();
    if (s.kind() == ShapeKind::Circle) {
        th.circle = true;
        th.radius = static_cast<const CircleShape&>(s).radius * std::max(sc.x, sc.y);
    } else {
        const auto& box = static_cast<const BoxShape&>(s);
        th.circle = false;
        th.half = {box.size.x * 0.5f * sc.x, box.size.y * 0.5f * sc.y};
        th.angle = pose.rotation + (pose.mirrored ? -box.angle : box.angle);
    }
    // The nearest body up the tree, and an orbiting spike's arm on the way: the arm turns its spikes by itself,
    // at a steady speed a player sees at a glance, about its own centre.
    const SpikeSpinner* arm = nullptr;
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (!arm && (arm = p->get<SpikeSpinner>())) {
            th.spin = static_cast<float>(arm->direction() * arm->speed());
            th.pivot = p->position().xy();
        }
        if (Body* body = p->body()) {
            th.velocity = body->velocity();
            if (!arm) {
                th.pivot = body->position();
                th.spin = body->angularVelocity();
            }
            break;
        }
    }
}

}  // namespace

std::vector<SeenShape> readScene(Scene& scene, const GameObject& ball, float fromY, float toY, const LaserWatch& lasers,
                                 ShopWish shop) {
    std::vector<SeenShape> out;
    std::vector<const Shape*> beams;
    for (LaserBeamCycle* c : scene.findAll<LaserBeamCycle>()) {
        if (!c->wiring.beamShape) continue;
        beams.push_back(c->wiring.beamShape);
        const Rect b = c->wiring.beamShape->worldBounds();
        if (b.max.y < fromY || b.min.y > toY) continue;
        SeenShape th;
        th.kind = Kind::Deadly;
        th.id = c->wiring.beamShape->object().id();
        th.y = c->wiring.beamShape->object().position().y;
        describeShape(*c->wiring.beamShape, th);
        th.timed = true;
        th.burning = lasers.firings(*c, scene.time().time);
        out.push_back(th);
    }
    for (GameObject* o : scene.activeObjects()) {
        if (o == &ball || o->isMarkedForDestroy()) continue;
        for (Shape* s : o->getAll<Shape>()) {
            if (!s->enabled() || std::find(beams.begin(), beams.end(), s) != beams.end()) continue;
            const Rect b = s->worldBounds();
            if (b.max.y < fromY || b.min.y > toY) continue;
            SeenShape th;
            th.id = o->id();
            int value = -1;
            Kind kind = Kind::Solid;
            if (o->compareTag(tags::Slingshot) || o->compareTag(tags::SafetyNet)) {
                if (!s->isTrigger) continue;
                kind = Kind::Catch;
                value = 1;
            } else if (o->compareTag(tags::Shop) && shop != ShopWish::Avoid) {
                kind = s->isTrigger ? Kind::Catch : Kind::Solid;
                value = s->isTrigger ? 1 : 0;
                th.prized = s->isTrigger && shop == ShopWish::AimAt;
            } else if (o->compareTag(tags::Spike) || o->compareTag(tags::Laser) || o->compareTag(tags::Shop)) {
                // The shop slingshot would open the shop in the middle of a run: kept clear of like a hazard.
                kind = Kind::Deadly;
            } else if ((value = tagValue(*o, kind)) >= 0) {
                if (!s->isTrigger) kind = Kind::Solid;
            } else if (s->isTrigger) {
                continue;  // areas that only other parts of the course feel
            } else {
                kind = Kind::Solid;
            }
            th.kind = kind;
            th.value = std::max(value, 0);
            th.y = o->position().y;
            describeShape(*s, th);
            out.push_back(th);
        }
    }
    return out;
}

}  // namespace lv
