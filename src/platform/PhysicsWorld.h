// The Box2D world of a scene, and the engine's own trigger overlap test between any two shapes.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Physics.h"

class b2World;

namespace lv {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Bodies and shapes enter the world when their object is active in the scene.
    void addBody(Body& b);
    void removeBody(Body& b);
    void addShape(Shape& s);
    void removeShape(Shape& s);
    // The shape is about to be freed: it leaves the world and every report.
    void forgetShape(Shape& s);
    // The static body made for an object's shapes, if any.
    void removeBody(GameObject& o);
    void addForceComponent(Component& c);
    void removeForceComponent(Component& c);

    // One physics step: springs and force areas, Box2D, then the trigger and collision reports.
    void step(float dt);
    // Hands the reports of the last step to the components: trigger begins, stays, ends, collision begins.
    void dispatchContacts();

    std::size_t bodyCount() const;
    std::size_t triggerPairCount() const { return pairs_.size(); }

    // Two shapes that overlap, at least one a trigger; ordered by their serials, the lower first.
    struct TriggerPair {
        std::uint64_t first, second;
        Shape* a;  // the shape of `first`
        Shape* b;
        bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool operator==(const TriggerPair& o) const { return first == o.first && second == o.second; }
    };
    b2World& native() { return *world_; }

    // The body a shape's fixture lives on: its object's own body, or a static body made for the object.
    b2Body* bodyFor(GameObject& o);

    struct Impl;

private:
    friend class Body;
    void rebuildFixture(Shape& s);
    void syncFollowers();
    void applySprings();
    void applyEffectors();
    void refreshEntries();
    void findTriggerPairs();

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
    // Pairs hold shapes that are in the world or were in it at the last step; a shape about to be freed leaves
    // every list at once (forgetShape), so no pointer in them outlives its shape.
    std::vector<TriggerPair> pairs_;  // overlapping now, sorted
    std::vector<TriggerPair> begins_, stays_, ends_;
};

}  // namespace lv
