// Box2D for solid shapes and bodies; the engine's own overlap test for triggers, so that a trigger meets
// every other shape whatever its body (Box2D makes no contact between two non-dynamic bodies).
#include "platform/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

namespace {

// A fixture's user data is its shape: fixtures live no longer than their shapes.
Shape* shapeOf(b2Fixture* f) {
    return reinterpret_cast<Shape*>(f->GetUserData().pointer);
}

struct CollisionRecord {
    Shape* a;
    Shape* b;
    std::vector<ContactPoint> points;  // normals from a to b
};

class ContactCollector : public b2ContactListener {
public:
    std::vector<CollisionRecord> begins;
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        CollisionRecord r;
        r.a = shapeOf(fa);
        r.b = shapeOf(fb);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) r.points.push_back({{wm.points[i].x, wm.points[i].y}, {wm.normal.x, wm.normal.y}});
        if (n == 0) r.points.push_back({{0, 0}, {wm.normal.x, wm.normal.y}});
        begins.push_back(std::move(r));
    }
};

// The nearest object up the tree that has a body, or the top of the tree: shapes of one owner never meet.
const GameObject* ownerOf(const GameObject& o) {
    const GameObject* top = &o;
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->body()) return p;
        top = p;
    }
    return top;
}

struct WorldShape {
    b2CircleShape circle;
    b2PolygonShape box;
    bool isCircle = true;
    const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&box); }
};

WorldShape worldShapeOf(const Shape& s, const Pose& pose) {
    WorldShape w;
    const Vec2 sc{std::abs(pose.scale.x), std::abs(pose.scale.y)};
    const Vec2 c = pose.apply(s.offset);
    if (s.kind() == ShapeKind::Circle) {
        const auto& cs = static_cast<const CircleShape&>(s);
        w.circle.m_p.Set(c.x, c.y);
        w.circle.m_radius = std::max(0.001f, cs.radius * std::max(sc.x, sc.y));
        w.isCircle = true;
    } else {
        const auto& bs = static_cast<const BoxShape&>(s);
        const float angle = pose.rotation + (pose.mirrored ? -bs.angle : bs.angle);
        w.box.SetAsBox(std::max(0.001f, bs.size.x * 0.5f * sc.x), std::max(0.001f, bs.size.y * 0.5f * sc.y), b2Vec2(c.x, c.y),
                       degToRad(angle));
        w.isCircle = false;
    }
    return w;
}

WorldShape worldShapeOf(const Shape& s) {
    return worldShapeOf(s, s.object().worldPose());
}

// What a shape's world geometry is made from: its object's pose and its own size. While these stay the same
// the geometry is the same, and is not worked out again.
struct GeometrySource {
    Vec2 position;
    float rotation = 0;
    bool mirrored = false;
    Vec2 scale;
    Vec2 offset;
    Vec2 size;  // a circle's radius twice, or a box's size
    float angle = 0;

    static GeometrySource of(const Shape& s, const Pose& pose) {
        GeometrySource g{pose.position, pose.rotation, pose.mirrored, pose.scale, s.offset, {}, 0};
        if (s.kind() == ShapeKind::Circle) {
            const float r = static_cast<const CircleShape&>(s).radius;
            g.size = {r, r};
        } else {
            const auto& bs = static_cast<const BoxShape&>(s);
            g.size = bs.size;
            g.angle = bs.angle;
        }
        return g;
    }
    bool operator==(const GeometrySource&) const = default;
};

b2AABB aabbOf(const WorldShape& w) {
    b2AABB box;
    b2Transform id;
    id.SetIdentity();
    w.shape()->ComputeAABB(&box, id, 0);
    return box;
}

}  // namespace

struct PhysicsWorld::Impl {
    ContactCollector collector;
    b2DynamicTree triggerTree;  // trigger shapes
    b2DynamicTree solidTree;    // solid shapes: kept apart so long walls do not slow every trigger query
    b2DynamicTree& treeOf(bool trigger) { return trigger ? triggerTree : solidTree; }
    std::map<std::uint64_t, Shape*> inWorld;                  // by serial: deterministic order
    std::unordered_map<std::uint64_t, b2Body*> staticBodies;  // by object id
    std::vector<Component*> forceComponents;
    std::vector<CollisionRecord> collisions;
    // The shapes in the world in serial order, with their world geometry of this step and what it was made
    // from; rebuilt when a shape enters or leaves.
    struct Entry {
        std::uint64_t serial;
        Shape* shape;
        GeometrySource source;
        bool known = false;  // source, geometry and box are from an earlier step
    };
    std::vector<Entry> entries;
    bool entriesStale = true;
    std::vector<WorldShape> cache;  // by entry
    std::vector<b2AABB> boxes;      // by entry: the tight box of the geometry
    // Spare room for the next rebuild of the lists above, so a rebuild allocates nothing once they have grown.
    std::vector<Entry> nextEntries;
    std::vector<WorldShape> nextCache;
    std::vector<b2AABB> nextBoxes;
    // Each shape in the world keeps the shapes whose boxes in the trees overlap its own (Shape::nearby). A tree
    // box only changes when the shape is put in the tree again, so the lists are remade for that shape alone
    // then; a moved shape tests its list instead of querying.
    std::vector<Shape*> moved;
    std::vector<Shape*> switched;
    std::vector<TriggerPair> fresh;  // pairs found this step for shapes that moved

    static void unlink(Shape& s) {
        for (Shape* o : s.nearby) {
            auto& theirs = o->nearby;
            if (auto at = std::find(theirs.begin(), theirs.end(), &s); at != theirs.end()) {
                *at = theirs.back();  // the order of a list does not matter: the pairs are sorted after
                theirs.pop_back();
            }
        }
        s.nearby.clear();
    }
    void link(Shape& s) {
        unlink(s);
        auto& mine = s.nearby;
        struct Collect {
            b2DynamicTree* tree;
            Shape* self;
            std::vector<Shape*>* into;
            bool QueryCallback(int id) {
                auto* o = static_cast<Shape*>(tree->GetUserData(id));
                if (o != self) into->push_back(o);
                return true;
            }
        };
        const b2AABB& box = treeOf(s.proxyIsTrigger).GetFatAABB(s.proxy);
        Collect triggers{&triggerTree, &s, &mine};
        triggerTree.Query(&triggers, box);
        if (s.proxyIsTrigger) {
            Collect solids{&solidTree, &s, &mine};
            solidTree.Query(&solids, box);
        }
        for (Shape* o : mine) o->nearby.push_back(&s);
    }
    std::vector<TriggerPair> now;

    static TriggerPair pairOf(Shape* x, Shape* y) {
        return x->serial < y->serial ? TriggerPair{x->serial, y->serial, x, y} : TriggerPair{y->serial, x->serial, y, x};
    }
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), impl_(std::make_unique<Impl>()) {
    world_->SetContactListener(&impl_->collector);
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(world_->GetBodyCount());
}

void PhysicsWorld::addBody(Body& b) {
    if (b.body_) return;
    GameObject& o = b.object();
    if (o.body() != &b) return;  // only the first body of an object takes part
    const Pose pose = o.worldPose();
    b2BodyDef def;
    def.type = b.type == BodyType::Dynamic ? b2_dynamicBody : b.type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = degToRad(pose.rotation);
    def.gravityScale = b.gravityScale;
    def.linearDamping = b.linearDamping;
    def.angularDamping = b.angularDamping;
    def.fixedRotation = b.fixedRotation;
    def.bullet = b.bullet;
    def.linearVelocity.Set(b.pendingVelocity_.x, b.pendingVelocity_.y);
    def.angularVelocity = degToRad(b.pendingAngularVelocity_);
    b.body_ = world_->CreateBody(&def);
    o.forgetPose();
    b.hasPrevious = false;
    // Shapes that sat on a static body of the object move onto the real one.
    auto it = impl_->staticBodies.find(o.id());
    if (it != impl_->staticBodies.end()) {
        std::vector<Shape*> moved;
        for (auto& [serial, s] : impl_->inWorld)
            if (&s->object() == &o && s->fixture) moved.push_back(s);
        for (auto* s : moved) {
            s->fixtureBody->DestroyFixture(s->fixture);
            s->fixture = nullptr;
        }
        world_->DestroyBody(it->second);
        impl_->staticBodies.erase(it);
        for (auto* s : moved) rebuildFixture(*s);
    }
    if (b.mass > 0.0f) {
        b2MassData md;
        b.body_->GetMassData(&md);
        md.mass = b.mass;
        b.body_->SetMassData(&md);
    }
}

void PhysicsWorld::removeBody(Body& b) {
    if (!b.body_) return;
    GameObject& o = b.object();
    const Pose pose = o.worldPose();
    b.pendingVelocity_ = b.velocity();
    b.pendingAngularVelocity_ = b.angularVelocity();
    for (auto& [serial, s] : impl_->inWorld)
        if (s->fixtureBody == b.body_) {
            s->fixture = nullptr;
            s->fixtureBody = nullptr;
        }
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
    o.forgetPose();
    o.setWorldPose(pose);
}

void PhysicsWorld::removeBody(GameObject& o) {
    auto it = impl_->staticBodies.find(o.id());
    if (it == impl_->staticBodies.end()) return;
    for (auto& [serial, s] : impl_->inWorld)
        if (s->fixtureBody == it->second) {
            s->fixture = nullptr;
            s->fixtureBody = nullptr;
        }
    world_->DestroyBody(it->second);
    impl_->staticBodies.erase(it);
}

b2Body* PhysicsWorld::bodyFor(GameObject& o) {
    if (o.body() && o.body()->native()) return o.body()->native();
    auto it = impl_->staticBodies.find(o.id());
    if (it != impl_->staticBodies.end()) return it->second;
    const Pose pose = o.worldPose();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = degToRad(pose.rotation);
    b2Body* body = world_->CreateBody(&def);
    impl_->staticBodies[o.id()] = body;
    return body;
}

void PhysicsWorld::rebuildFixture(Shape& s) {
    if (s.fixture) {
        s.fixtureBody->DestroyFixture(s.fixture);
        s.fixture = nullptr;
        s.fixtureBody = nullptr;
    }
    if (s.isTrigger) return;
    GameObject& o = s.object();
    const Pose pose = o.worldPose();
    const Vec2 sc{std::abs(pose.scale.x), std::abs(pose.scale.y)};
    Vec2 off{s.offset.x * sc.x, s.offset.y * sc.y};
    if (pose.mirrored) off.x = -off.x;
    b2FixtureDef def;
    def.density = s.density;
    def.friction = s.friction;
    def.restitution = s.restitution;
    def.filter.categoryBits = s.categoryBits;
    def.filter.maskBits = s.maskBits;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    b2CircleShape circle;
    b2PolygonShape box;
    if (s.kind() == ShapeKind::Circle) {
        circle.m_p.Set(off.x, off.y);
        circle.m_radius = std::max(0.001f, static_cast<CircleShape&>(s).radius * std::max(sc.x, sc.y));
        def.shape = &circle;
    } else {
        auto& bs = static_cast<BoxShape&>(s);
        box.SetAsBox(std::max(0.001f, bs.size.x * 0.5f * sc.x), std::max(0.001f, bs.size.y * 0.5f * sc.y), b2Vec2(off.x, off.y),
                     degToRad(pose.mirrored ? -bs.angle : bs.angle));
        def.shape = &box;
    }
    b2Body* body = bodyFor(o);
    s.fixture = body->CreateFixture(&def);
    s.fixtureBody = body;
    s.builtScale = pose.scale;
    s.builtMirror = pose.mirrored;
    if (Body* b = o.body(); b && b->native() == body && b->mass > 0.0f) {
        b2MassData md;
        body->GetMassData(&md);
        md.mass = b->mass;
        body->SetMassData(&md);
    }
}

void PhysicsWorld::addShape(Shape& s) {
    if (s.inWorld || !s.enabled() || s.isRemoved()) return;
    if (!s.object().activeInHierarchy()) return;
    s.inWorld = true;
    s.hasLastGeometry = false;
    impl_->inWorld[s.serial] = &s;
    impl_->entriesStale = true;
    rebuildFixture(s);
    WorldShape w = worldShapeOf(s);
    s.proxyIsTrigger = s.isTrigger;
    s.proxy = impl_->treeOf(s.proxyIsTrigger).CreateProxy(aabbOf(w), &s);
    impl_->link(s);
}

void PhysicsWorld::removeShape(Shape& s) {
    if (!s.inWorld) return;
    s.inWorld = false;
    if (s.fixture) {
        b2Body* body = s.fixtureBody;
        body->DestroyFixture(s.fixture);
        s.fixture = nullptr;
        s.fixtureBody = nullptr;
        // Box2D leaves a dynamic body without fixtures with no mass, so gravity and forces would no longer move it:
        // it keeps the mass it was given, or 1.
        if (Body* b = s.object().body();
            b && b->native() == body && body->GetType() == b2_dynamicBody && (b->mass > 0.0f || body->GetMass() <= 0.0f)) {
            b2MassData md;
            body->GetMassData(&md);
            md.mass = b->mass > 0.0f ? b->mass : 1.0f;
            body->SetMassData(&md);
        }
    }
    impl_->unlink(s);
    if (s.proxy >= 0) impl_->treeOf(s.proxyIsTrigger).DestroyProxy(s.proxy);
    s.proxy = -1;
    impl_->inWorld.erase(s.serial);
    impl_->entriesStale = true;
}

void PhysicsWorld::forgetShape(Shape& s) {
    removeShape(s);
    // Its pairs end unheard: the shape is gone before anyone could be told.
    auto withIt = [&s](const TriggerPair& p) { return p.a == &s || p.b == &s; };
    for (auto* list : {&pairs_, &begins_, &stays_, &ends_})
        list->erase(std::remove_if(list->begin(), list->end(), withIt), list->end());
}

void PhysicsWorld::addForceComponent(Component& c) {
    auto& v = impl_->forceComponents;
    if (std::find(v.begin(), v.end(), &c) == v.end()) v.push_back(&c);
}

void PhysicsWorld::removeForceComponent(Component& c) {
    auto& v = impl_->forceComponents;
    v.erase(std::remove(v.begin(), v.end(), &c), v.end());
}

void PhysicsWorld::syncFollowers() {
    // Static bodies and kinematic bodies under a parent follow their object's transform.
    for (auto& [id, body] : impl_->staticBodies) {
        GameObject* o = scene_.resolve(id);
        if (!o) continue;
        const Pose p = o->worldPose();
        const b2Vec2 cur = body->GetPosition();
        if (cur.x != p.position.x || cur.y != p.position.y || body->GetAngle() != degToRad(p.rotation))
            body->SetTransform(b2Vec2(p.position.x, p.position.y), degToRad(p.rotation));
    }
    for (const Impl::Entry& e : impl_->entries) {
        Shape* s = e.shape;
        GameObject& o = s->object();
        if (Body* b = o.body(); b && b->native() && b->type == BodyType::Kinematic && o.parent()) {
            const Pose p = o.worldPose();
            b->native()->SetTransform(b2Vec2(p.position.x, p.position.y), degToRad(p.rotation));
        }
        // Shapes are rebuilt when their object's scale or mirror changed.
        if (!s->isTrigger) {
            Vec2 scale;
            bool mirrored = false;
            o.worldScaleAndMirror(scale, mirrored);
            if (scale.x != s->builtScale.x || scale.y != s->builtScale.y || mirrored != s->builtMirror || !s->fixture)
                rebuildFixture(*s);
        }
    }
}

void PhysicsWorld::applySprings() {
    for (Component* c : impl_->forceComponents) {
        auto* j = dynamic_cast<SpringJoint*>(c);
        if (!j || !j->enabled()) continue;
        Body* own = j->object().body();
        if (!own || !own->native() || own->type != BodyType::Dynamic) continue;
        b2Body* a = own->native();
        Vec2 target;
        Vec2 targetVel;
        if (const Body* anchor = j->connectedBody.get(scene_)) {
            target = anchor->position();
            if (anchor->native()) targetVel = anchor->velocity();
        } else if (j->connectedBody) {
            continue;  // its anchor is gone: nothing to pull towards
        }
        const Vec2 pos{a->GetPosition().x, a->GetPosition().y};
        const Vec2 d = pos - target;
        const float len = d.length();
        Vec2 stretch = j->distance <= 0.0f ? d : d.normalized() * (len - j->distance);
        const float m = a->GetMass() > 0.0f ? a->GetMass() : 1.0f;
        const float omega = 2.0f * kPi * j->frequency;
        const float k = m * omega * omega;
        const float damp = 2.0f * m * j->dampingRatio * omega;
        const Vec2 relVel = Vec2{a->GetLinearVelocity().x, a->GetLinearVelocity().y} - targetVel;
        const Vec2 f = stretch * -k - relVel * damp;
        a->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    }
}

void PhysicsWorld::applyEffectors() {
    for (Component* c : impl_->forceComponents) {
        auto* e = dynamic_cast<PointEffector*>(c);
        if (!e || !e->enabled() || !e->object().activeInHierarchy()) continue;
        const Vec2 centre = e->object().position().xy();
        std::vector<Body*> pushed;
        for (const TriggerPair& p : pairs_) {
            if (!p.a->inWorld || !p.b->inWorld) continue;
            Shape* area = nullptr;
            Shape* other = nullptr;
            if (&p.a->object() == &e->object() && p.a->isTrigger)
                area = p.a, other = p.b;
            else if (&p.b->object() == &e->object() && p.b->isTrigger)
                area = p.b, other = p.a;
            if (!area) continue;
            GameObject& oo = other->object();
            if (!e->affectsTag.empty() && !oo.compareTag(e->affectsTag)) continue;
            Body* b = oo.body();
            if (!b || !b->native() || b->type != BodyType::Dynamic) continue;
            if (std::find(pushed.begin(), pushed.end(), b) != pushed.end()) continue;
            pushed.push_back(b);
            const Vec2 dir = (b->position() - centre).normalized();
            const Vec2 f = dir * e->forceMagnitude;
            b->native()->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        }
    }
}

namespace {
constexpr float kLookAheadSteps = 4.0f;  // steps of its way a moved shape's tree box is stretched by, before the tree's own four

// The geometry that decides overlaps: a circle's centre and radius, a box's corners.
void geometryOf(const WorldShape& w, Vec2 out[4]) {
    if (w.isCircle) {
        out[0] = {w.circle.m_p.x, w.circle.m_p.y};
        out[1] = {w.circle.m_radius, 0};
        out[2] = out[3] = {};
    } else {
        for (int i = 0; i < 4; ++i) out[i] = {w.box.m_vertices[i].x, w.box.m_vertices[i].y};
    }
}
}  // namespace

void PhysicsWorld::refreshEntries() {
    Impl& m = *impl_;
    if (!m.entriesStale) return;
    // Entries of shapes still in the world keep what they knew; the new ones start unknown.
    auto& next = m.nextEntries;
    auto& cache = m.nextCache;
    auto& boxes = m.nextBoxes;
    next.clear();
    cache.clear();
    boxes.clear();
    std::size_t old = 0;
    for (auto& [serial, s] : m.inWorld) {
        while (old < m.entries.size() && m.entries[old].serial < serial) ++old;
        if (old < m.entries.size() && m.entries[old].serial == serial && m.entries[old].shape == s) {
            next.push_back(m.entries[old]);
            cache.push_back(m.cache[old]);
            boxes.push_back(m.boxes[old]);
        } else {
            next.push_back({serial, s, {}, false});
            cache.emplace_back();
            boxes.emplace_back();
        }
    }
    std::swap(m.entries, next);
    std::swap(m.cache, cache);
    std::swap(m.boxes, boxes);
    m.entriesStale = false;
}

void PhysicsWorld::findTriggerPairs() {
    Impl& m = *impl_;
    refreshEntries();
    auto& now = m.now;
    now.clear();
    auto& cache = m.cache;
    auto& boxes = m.boxes;
    auto& moved = m.moved;
    moved.clear();
    for (std::size_t idx = 0; idx < m.entries.size(); ++idx) {
        Impl::Entry& e = m.entries[idx];
        Shape* s = e.shape;
        s->cacheIndex = static_cast<int>(idx);
        const Pose pose = s->object().worldPose();
        const GeometrySource source = GeometrySource::of(*s, pose);
        if (e.known && source == e.source && s->hasLastGeometry) {
            s->movedThisStep = false;  // the same pose and size make the same geometry
            continue;
        }
        const b2AABB before = boxes[idx];
        const bool hadBox = e.known;
        e.source = source;
        e.known = true;
        cache[idx] = worldShapeOf(*s, pose);
        boxes[idx] = aabbOf(cache[idx]);
        Vec2 g[4];
        geometryOf(cache[idx], g);
        s->movedThisStep = !s->hasLastGeometry || !std::equal(g, g + 4, s->lastGeometry);
        if (s->movedThisStep) {
            std::copy(g, g + 4, s->lastGeometry);
            s->hasLastGeometry = true;
            // The way it went stretches its box that way in the tree, so a steady mover goes in again less often.
            // The tree stretches it by four times what it is given; given four steps' way it looks sixteen steps
            // ahead, and the shape's list gains only the few shapes along its way.
            const b2Vec2 went = hadBox ? kLookAheadSteps * (boxes[idx].GetCenter() - before.GetCenter()) : b2Vec2(0, 0);
            if (m.treeOf(s->proxyIsTrigger).MoveProxy(s->proxy, boxes[idx], went)) m.link(*s);
            moved.push_back(s);
        }
    }
    // Pairs of two shapes that both stood still keep last step's answer (and stay in order).
    for (const TriggerPair& p : pairs_)
        if (p.a->inWorld && p.b->inWorld && !p.a->movedThisStep && !p.b->movedThisStep) now.push_back(p);
    const std::size_t kept = now.size();
    b2Transform identity;
    identity.SetIdentity();
    // Every shape that moved is tested against what it may overlap: all shapes for a trigger, triggers otherwise.
    for (Shape* s : moved) {
        const int si = s->cacheIndex;
        const GameObject* owner = ownerOf(s->object());
        for (Shape* os : s->nearby) {
            const int oi = os->cacheIndex;
            // The trees keep fattened boxes: test the tight ones before the exact shapes.
            if (!b2TestOverlap(boxes[si], boxes[oi])) continue;
            if (ownerOf(os->object()) == owner) continue;
            if (!b2TestOverlap(cache[si].shape(), 0, cache[oi].shape(), 0, identity, identity)) continue;
            now.push_back(Impl::pairOf(s, os));
        }
    }
    // Two shapes that both moved find each other twice.
    std::sort(now.begin() + static_cast<std::ptrdiff_t>(kept), now.end());
    now.erase(std::unique(now.begin() + static_cast<std::ptrdiff_t>(kept), now.end()), now.end());
    std::inplace_merge(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(kept), now.end());

    begins_.clear();
    stays_.clear();
    ends_.clear();
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(begins_));
    std::set_intersection(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(stays_));
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(ends_));
    std::swap(pairs_, now);
}

void PhysicsWorld::step(float dt) {
    refreshEntries();
    // A shape switched between solid and trigger since it entered the world goes in again as what it is now.
    auto& switched = impl_->switched;
    switched.clear();
    for (const Impl::Entry& e : impl_->entries)
        if (e.shape->isTrigger != e.shape->proxyIsTrigger) switched.push_back(e.shape);
    for (Shape* s : switched) {
        removeShape(*s);
        addShape(*s);
    }
    refreshEntries();
    syncFollowers();
    applySprings();
    applyEffectors();
    impl_->collector.begins.clear();
    world_->Step(dt, 8, 3);
    scene_.bodiesMoved();
    std::swap(impl_->collisions, impl_->collector.begins);
    impl_->collector.begins.clear();
    findTriggerPairs();
}

namespace {
enum class TriggerCall { Enter, Stay, Exit };

bool receives(const GameObject& o) {
    return !o.isMarkedForDestroy() && o.activeInHierarchy();
}

void callTrigger(Shape& self, Shape& other, TriggerCall call) {
    GameObject& o = self.object();
    if (!receives(o) || other.object().isMarkedForDestroy()) return;
    const auto& comps = o.components();
    const std::size_t n = comps.size();
    const Component::Call has = call == TriggerCall::Enter  ? Component::kTriggerEnterCall
                                : call == TriggerCall::Stay ? Component::kTriggerStayCall
                                                            : Component::kTriggerExitCall;
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->isRemoved() || !c->hasCall(has)) continue;
        if (!receives(o)) return;
        switch (call) {
            case TriggerCall::Enter:
                c->onTriggerEnter(other);
                break;
            case TriggerCall::Stay:
                c->onTriggerStay(other);
                break;
            case TriggerCall::Exit:
                c->onTriggerExit(other);
                break;
        }
    }
}
}  // namespace

void PhysicsWorld::dispatchContacts() {
    auto dispatch = [&](const std::vector<TriggerPair>& list, TriggerCall call) {
        // Handlers cannot free a shape (destroys wait for the end of the frame), so the list holds still.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Shape* a = list[i].a;
            Shape* b = list[i].b;
            // A shape switched off by an earlier handler of this step meets nothing more in it.
            if (call != TriggerCall::Exit && (!a->inWorld || !b->inWorld)) continue;
            callTrigger(*a, *b, call);
            callTrigger(*b, *a, call);
        }
    };
    dispatch(begins_, TriggerCall::Enter);
    dispatch(stays_, TriggerCall::Stay);
    dispatch(ends_, TriggerCall::Exit);

    auto collisions = std::move(impl_->collisions);
    impl_->collisions.clear();
    for (auto& rec : collisions) {
        Shape* a = rec.a;
        Shape* b = rec.b;
        auto deliver = [&](Shape& self, Shape& other, float sign) {
            GameObject& o = self.object();
            if (!receives(o) || other.object().isMarkedForDestroy()) return;
            Collision col;
            col.other = &other.object();
            col.otherShape = &other;
            col.ownShape = &self;
            for (auto& p : rec.points) col.contacts.push_back({p.point, p.normal * sign});
            const auto& comps = o.components();
            const std::size_t n = comps.size();
            for (std::size_t i = 0; i < n && i < comps.size(); ++i)
                if (!comps[i]->isRemoved() && comps[i]->hasCall(Component::kCollisionCall) && receives(o))
                    comps[i]->onCollisionEnter(col);
        };
        // Box2D's normal points from a to b; each side is told the normal pointing at itself.
        deliver(*a, *b, -1.0f);
        deliver(*b, *a, 1.0f);
    }
}

}  // namespace lv
