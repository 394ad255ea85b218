// The Box2D world of a scene, and the engine's own trigger overlap test between any two shapes.
#pragma once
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
    void findTriggerPairs();

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs_;  // overlapping (trigger, other) by serial, sorted
    std::vector<std::pair<std::uint64_t, std::uint64_t>> begins_, stays_, ends_;
};

}  // namespace lv
