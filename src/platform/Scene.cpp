// The frame loop, object life (creation, waking, destroying), templates, finds and routines. One file on purpose:
// the frame's numbered order and the object life it drives read best side by side.
#include "platform/Scene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"

namespace lv {

// Runs a game world of objects kept in creation order, driven once a frame by beginFrame() and
// then endFrame(). New objects wake at once, or all together after load() has run its builder;
// their components then queue in pendingStart_ for the frame's start steps. Destroying only marks
// an object, and the memory goes in endFrame(), so pointers held by the running loops stay valid
// until then. byId_ is the record of which objects still exist, and the sweeps in destroyMarked()
// go by it. Routines are coroutines kept by id; each wait reports back through suspendRoutine(),
// and resumeRoutines() picks those that are due.
Scene::Scene(Services& services) : services_(services), ui_(*this), physics_(std::make_unique<PhysicsWorld>(*this)) {}

// routines_ holds bare coroutine handles, which free nothing when the map goes, so suspended
// routines must be destroyed here by hand.
Scene::~Scene() {
    clearAll();
}

GameObject& Scene::makeObject(std::string name, GameObject* parent, bool isTemplate) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    hierarchyChanged();
    o.id_ = nextId_++;
    o.template_ = isTemplate;
    owned_.push_back(std::move(owned));
    byId_[o.id_] = &o;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        if (parent->template_) o.template_ = true;
    }
    if (!o.template_) order_.push_back(&o);
    return o;
}

// Outside a builder the object is awake on return, but its components start in the next
// runStarts(). For one made in an update(), that is after the next frame's physics ticks, so its
// first fixedUpdate() comes another frame later.
GameObject& Scene::create(std::string name, GameObject* parent) {
    GameObject& o = makeObject(std::move(name), parent, false);
    if (building_) {
        builtWhileBuilding_.push_back(&o);
    } else if (o.activeInHierarchy()) {
        wakeTree(o);
    }
    return o;
}

GameObject& Scene::createTemplate(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

GameObject& Scene::cloneTree(const GameObject& src, GameObject* parent, RefMap& map, std::vector<GameObject*>& made) {
    GameObject& o = makeObject(src.name_, nullptr, false);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    o.tag_ = src.tag_;
    o.active_ = src.active_;
    o.localPosition_ = src.localPosition_;
    o.localRotation_ = src.localRotation_;
    o.localMirrored_ = src.localMirrored_;
    o.localScale_ = src.localScale_;
    hierarchyChanged();
    map.add(&src, &o);
    made.push_back(&o);
    for (auto& c : src.components_) {
        if (c->removed_) continue;
        auto copy = c->clone();
        Component& ref = *copy;
        ref.object_ = &o;
        ref.awoken_ = ref.started_ = ref.removed_ = false;
        // A copy is of its template's kind: only a shape's serial is its own.
        ref.kinds_ = c->kinds_;
        if (ref.kinds_ & Component::kShape) static_cast<Shape&>(ref).serial = nextShapeSerial();
        o.kinds_ |= ref.kinds_;
        if ((ref.kinds_ & Component::kBody) && !o.body_) {
            o.body_ = static_cast<Body*>(&ref);
            o.forgetPose();
        }
        map.add(c.get(), &ref);
        o.components_.push_back(std::move(copy));
    }
    for (auto* ch : src.children_) cloneTree(*ch, &o, map, made);
    return o;
}

GameObject& Scene::spawn(const GameObject& tmpl, Vec3 position, float rotation, GameObject* parent) {
    RefMap map;
    std::vector<GameObject*> made;
    GameObject& root = cloneTree(tmpl, parent, map, made);
    // References are remapped only once the whole tree is copied, because a component may point to
    // one in a child that is cloned later.
    for (auto* o : made)
        for (auto& c : o->components_) c->remapRefs(map);
    // Starts from the root's current world pose so that only position, depth and rotation change.
    // This comes before waking, so bodies enter the physics world, and awake() runs, at the final
    // place.
    Pose w = root.worldPose();
    w.position = position.xy();
    w.z = position.z;
    w.rotation = rotation;
    root.setWorldPose(w);
    if (building_) {
        for (auto* o : made) builtWhileBuilding_.push_back(o);
    } else if (root.activeInHierarchy()) {
        wakeTree(root);
    }
    return root;
}

// The list is complete before the first awake() runs, so creation steps that add children cannot
// disturb the walk. An inactive object cuts off its whole subtree.
void Scene::wakeTree(GameObject& root) {
    std::vector<GameObject*> affected;
    // Pre-order: parents before children, as they were created.
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.active_) return;
        affected.push_back(&o);
        for (auto* c : o.children_) collect(*c);
    };
    collect(root);
    for (auto* o : affected) onObjectActivated(*o);
}

// Does the slow dynamic_casts once and stores the answer as bits; later code tests the bits and
// uses static_cast. It must therefore run before a component reaches asBody() or asShape(). A
// cloned shape gets a serial of its own here.
void Scene::classify(Component& c) {
    std::uint16_t k = 0;
    if (dynamic_cast<Body*>(&c)) k |= Component::kBody;
    if (auto* s = dynamic_cast<Shape*>(&c)) {
        k |= Component::kShape;
        s->serial = nextShapeSerial();
    }
    if (dynamic_cast<Animator*>(&c)) k |= Component::kAnimator;
    if (dynamic_cast<Trail*>(&c)) k |= Component::kTrail;
    if (dynamic_cast<ParticleEffect*>(&c)) k |= Component::kParticles;
    if (dynamic_cast<SpringJoint*>(&c) || dynamic_cast<PointEffector*>(&c)) k |= Component::kForce;
    if (dynamic_cast<Camera*>(&c)) k |= Component::kCamera;
    if (dynamic_cast<Widget*>(&c)) k |= Component::kWidget;
    c.kinds_ = k;
}

namespace {
// Frame times are floats: 150 frames of 0.02 s add up to a hair under 3 s. Waits and delayed destroys
// count as done within this slack, so a 3 s wait ends on the 150th frame, not the 151st.
constexpr double kTimeSlack = 1e-5;

constexpr std::uint16_t kVisualKinds = Component::kAnimator | Component::kTrail | Component::kParticles;

Body* asBody(Component* c) {
    return (c->kinds() & Component::kBody) ? static_cast<Body*>(c) : nullptr;
}
Shape* asShape(Component* c) {
    return (c->kinds() & Component::kShape) ? static_cast<Shape*>(c) : nullptr;
}
}  // namespace

void Scene::onObjectActivated(GameObject& o) {
    // A scene builder may queue children of templates too; this test keeps them out of the world.
    if (o.template_ || o.marked_) return;
    // Bodies enter the world before shapes, and both before the creation steps run.
    for (auto& c : o.components_)
        if (auto* b = asBody(c.get()); b && !c->removed_) physics_->addBody(*b);
    for (auto& c : o.components_) {
        if (c->removed_) continue;
        if (auto* s = asShape(c.get())) physics_->addShape(*s);
        if ((c->kinds() & Component::kForce)) physics_->addForceComponent(*c);
    }
    for (auto& c : o.components_)
        if ((c->kinds() & Component::kCamera) && std::find(cameras_.begin(), cameras_.end(), c.get()) == cameras_.end())
            cameras_.push_back(static_cast<Camera*>(c.get()));
    wake(o);
}

// Gives awake() to components that have not had it and queues starts. An object that is switched
// off and on again gets no second awake() for a component already awoken.
void Scene::wake(GameObject& o) {
    const bool first = !o.everActive_;
    o.everActive_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->removed_) continue;
        if (first || !c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // The same component may be queued twice, for instance after being switched off and on
        // before its start; runStarts() checks started_, so start() still runs once.
        if (c->enabled_ && !c->started_) pendingStart_.push_back(c);
    }
}

void Scene::onObjectDeactivated(GameObject& o) {
    leaveWorld(o, false);
}

// Serves both deactivation, after which the shapes may come back, and destruction, where
// forgetShape() is used because the shape is about to be freed. Routines end in both cases and are
// not resumed on reactivation.
void Scene::leaveWorld(GameObject& o, bool forever) {
    for (auto& c : o.components_) {
        stopRoutinesOf(*c);
        if (auto* s = asShape(c.get())) forever ? physics_->forgetShape(*s) : physics_->removeShape(*s);
        physics_->removeForceComponent(*c);
    }
    // Shapes go before bodies: a body takes its fixtures with it.
    for (auto& c : o.components_)
        if (auto* b = asBody(c.get())) physics_->removeBody(*b);
    physics_->removeBody(o);
}

void Scene::onComponentAdded(GameObject& o, Component& c) {
    // In these cases onObjectActivated() does the work later: after the builder, or when the
    // object becomes active. Its wake() finds the late component by its awoken_ flag.
    if (o.template_ || building_ || !o.everActive_ || !o.activeInHierarchy()) return;
    if (auto* b = asBody(&c)) {
        // The object's shapes move from their static body onto the new one.
        std::vector<Shape*> shapes;
        for (auto& oc : o.components_)
            if (auto* s = asShape(oc.get()); s && s->inWorld) shapes.push_back(s);
        for (auto* s : shapes) physics_->removeShape(*s);
        physics_->removeBody(o);
        physics_->addBody(*b);
        for (auto* s : shapes) physics_->addShape(*s);
    }
    if (auto* s = asShape(&c)) physics_->addShape(*s);
    if ((c.kinds() & Component::kForce)) physics_->addForceComponent(c);
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.started_) pendingStart_.push_back(&c);
}

// Shapes, forces and routines stop at once, but the component stays allocated until
// destroyMarked(), since it may be removed from within its own call. A body also stays in the
// physics world until then.
void Scene::onComponentRemoved(Component& c) {
    stopRoutinesOf(c);
    if (auto* s = asShape(&c)) physics_->removeShape(*s);
    physics_->removeForceComponent(c);
    removedComponents_.push_back(&c);
}

void Scene::onComponentEnabled(Component& c) {
    // A component not yet awoken is left out, because wake() will queue it after its awake().
    if (!c.started_ && c.awoken_) pendingStart_.push_back(&c);
}

// A delayed request is kept by id, so it lapses quietly if the object goes first. Asked for with 2
// s at time 10, it falls due in the first endFrame() at time 12 or later, within kTimeSlack.
void Scene::destroy(GameObject& object, float delaySeconds) {
    if (object.template_ || object.marked_) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({object.id_, time_.time + delaySeconds});
        return;
    }
    // The whole subtree is marked so that finds and ticks skip it from now on, but only the root
    // is queued, as reallyDestroy() reaches the children itself.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.marked_ = true;
        for (auto* c : o.children_) mark(*c);
    };
    mark(object);
    marked_.push_back(&object);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto* o : awakeObjects())
        if (!o->marked_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : awakeObjects())
        if (!o->marked_ && o->tag_ == tag) out.push_back(o);
    return out;
}

GameObject* Scene::findByName(std::string_view name) const {
    for (auto* o : awakeObjects())
        if (!o->marked_ && o->name_ == name) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::activeObjects() const {
    std::vector<GameObject*> out;
    for (auto* o : awakeObjects())
        if (!o->marked_) out.push_back(o);
    return out;
}

void Scene::refreshRosters() const {
    const std::uint64_t now = changeCount();
    if (rosters_.foundAt == now) return;
    rosters_.foundAt = now;
    rosters_.awake.clear();
    rosters_.ticking.clear();
    rosters_.fixedTicking.clear();
    rosters_.visual.clear();
    rosters_.bodied.clear();
    for (GameObject* o : order_) {
        if (o->body_) rosters_.bodied.push_back(o);
        if (!o->activeInHierarchy()) continue;
        rosters_.awake.push_back(o);
        if (o->marked_) continue;
        if (!(o->lacksCalls_ & Component::kUpdateCall)) rosters_.ticking.push_back(o);
        if (!(o->lacksCalls_ & Component::kFixedUpdateCall)) rosters_.fixedTicking.push_back(o);
        if (o->kinds_ & kVisualKinds) rosters_.visual.push_back(o);
    }
}

template <class Visit>
void Scene::eachOf(std::vector<GameObject*> Rosters::*roster, Visit&& visit) {
    if (rosters_.lackLearnt) {
        rosters_.lackLearnt = false;
        rosters_.foundAt = 0;
    }
    refreshRosters();
    // Objects made during the pass wait for the next one.
    const std::uint64_t madeBefore = nextId_;
    const std::vector<GameObject*>& list = rosters_.*roster;
    for (std::size_t i = 0; i < list.size();) {
        GameObject* o = list[i];
        const std::uint64_t id = o->id_;
        if (id >= madeBefore) break;
        const std::uint64_t foundAt = rosters_.foundAt;
        visit(*o);
        if (rosters_.foundAt == foundAt && foundAt == changeCount()) {
            ++i;
            continue;
        }
        // Something changed (or a find has found the lists again): go on after this object in the list as it is now.
        refreshRosters();
        i = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), id, [](std::uint64_t at, const GameObject* x) { return at < x->id_; }) -
            list.begin());
    }
}

// Ids only count up and are not reset by a reload, so one saved earlier cannot name a newer object
// by accident.
GameObject* Scene::resolve(std::uint64_t id) const {
    auto it = byId_.find(id);
    if (it == byId_.end() || it->second->marked_) return nullptr;
    return it->second;
}

// The camera that became active first wins; a later one takes over only while the earlier ones are
// inactive, removed or marked.
Camera* Scene::mainCamera() const {
    for (Camera* c : cameras_) {
        GameObject& o = c->object();
        if (!o.marked_ && !c->isRemoved() && o.activeInHierarchy()) return c;
    }
    return nullptr;
}

void Scene::setLanguage(Language language) {
    const Language before = services_.language;
    services_.language = language;
    // Templates too: a copy spawned later says what its template says now.
    for (const auto& o : owned_)
        for (const auto& c : o->components())
            if (Label* label = c->as<Label>()) label->relabel(before, language);
}

void Scene::load(SceneBuilder builder) {
    clearAll();
    // Kept so that a requested reload can build the same scene again.
    builder_ = std::move(builder);
    building_ = true;
    builtWhileBuilding_.clear();
    builder_(*this);
    building_ = false;
    // Every creation step of the scene runs before any start step.
    std::vector<GameObject*> built;
    // building_ is already false here, so whatever a creation step makes is woken directly and
    // does not join this list.
    built.swap(builtWhileBuilding_);
    for (auto* o : built)
        if (!o->marked_ && o->activeInHierarchy()) onObjectActivated(*o);
    ++loadCount_;
    time_.time = 0.0;
    // Without the old remainder, the first physics tick waits until a full fixed step of the new
    // scene's time has passed.
    accumulator_ = 0.0;
    // A tap that no tick of the old scene saw belonged to it: the new scene must not receive it.
    carriedPress_ = false;
    carriedRelease_ = false;
}

void Scene::clearAll() {
    for (auto& [id, r] : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    for (auto* o : order_)
        for (auto& c : o->components_)
            if (auto* s = asShape(c.get())) physics_->forgetShape(*s);
    for (auto* o : order_) {
        for (auto& c : o->components_)
            if (auto* b = asBody(c.get())) physics_->removeBody(*b);
        physics_->removeBody(*o);
    }
    // Children first keeps parents valid while their children go.
    order_.clear();
    rosters_ = {};
    objectsChanged();
    byId_.clear();
    marked_.clear();
    delayed_.clear();
    removedComponents_.clear();
    pendingStart_.clear();
    owned_.clear();
    cameras_.clear();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    ui_.clear();
}

float Scene::interpolationAlpha() const {
    // With a fixed step of 0.02 s and 0.005 s left over, this gives 0.25.
    return static_cast<float>(std::clamp(accumulator_ / time_.fixedDeltaTime, 0.0, 1.0));
}

void Scene::beginFrame(const FrameInput& input, float unscaledDt) {
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = 0.0f;
    time_.realtimeSinceStartup += unscaledDt;
    ++time_.frameCount;
    services_.recorder.beginFrame(0.0f, time_.frameCount);

    // 1. Input, and the buttons it presses. Every key and pad event goes to the flight record, so a keyboard or pad
    // run can be replayed from it.
    input_.setFrame(input);
    if (services_.recorder.recording())
        for (const ControlEvent& e : input.controls) services_.recorder.record(controlEventName(e), controlEventFields(e));
    PointerState forTicks = input.pointer;
    forTicks.pressedThisFrame = forTicks.pressedThisFrame || carriedPress_;
    forTicks.releasedThisFrame = forTicks.releasedThisFrame || carriedRelease_;
    input_.setPhysicsPointer(forTicks);
    ui_.processPointer();
    ui_.processControls();

    // 2. Events from platform services, on this thread.
    services_.queue.drain();

    // The player's speed and volumes, as the settings stand after this frame's presses.
    const PlayerSettings& player = playerSettings(services_);
    time_.gameSpeed = player.gameSpeed();
    if (services_.audio) services_.audio->setGroupVolumes(player.effectsVolume(), player.loopsVolume());

    // The frame's game time comes after its presses and events, at the scale they leave: the frame that pauses
    // the game moves nothing, and the one that resumes it moves again. What they did is stamped with the time
    // the last frame left.
    time_.deltaTime = unscaledDt * time_.timeScale * time_.gameSpeed;
    time_.time += time_.deltaTime;
    services_.recorder.beginFrame(time_.deltaTime, time_.frameCount);

    // 3. Physics ticks at the fixed step; a stall cannot spiral.
    accumulator_ += time_.deltaTime;
    int steps = 0;
    while (accumulator_ >= time_.fixedDeltaTime - 1e-9 && steps < kMaxPhysicsStepsPerFrame) {
        physicsStep();
        accumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame && accumulator_ > time_.fixedDeltaTime) accumulator_ = time_.fixedDeltaTime * 0.5;
    // A press or release that no physics tick saw waits for the next frame's ticks.
    carriedPress_ = steps == 0 && forTicks.pressedThisFrame;
    carriedRelease_ = steps == 0 && forTicks.releasedThisFrame;
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    // 4. Start steps.
    runStarts();

    // 5. Frame ticks.
    eachOf(&Rosters::ticking, [this](GameObject& ob) {
        GameObject* o = &ob;
        if ((o->lacksCalls_ & Component::kUpdateCall) || o->marked_ || !o->activeInHierarchy()) return;
        // Parts added during the pass wait for the next one: the list is the one found before it.
        for (Component* c : o->callersOf(Component::kUpdateCall))
            if (!(c->missingCalls_ & Component::kUpdateCall) && c->enabled_ && c->started_ && !c->removed_ && !o->marked_ &&
                o->activeInHierarchy()) {
                c->update();
                if (c->missingCalls_ & Component::kUpdateCall) o->forgetCallers(Component::kUpdateCall);
            }
        if (o->learnLackedCalls(Component::kUpdateCall)) rosters_.lackLearnt = true;
    });

    // 6. Routines whose wait is over, then those waiting for the next frame.
    resumeRoutines(WaitKind::Seconds);

    advanceVisuals(time_.deltaTime);
    // The sample shows the state this frame draws.
    services_.recorder.sampleIfDue();
}

void Scene::endFrame() {
    // 7. (after drawing) routines waiting for the end of the frame.
    resumeRoutines(WaitKind::EndOfFrame);

    // 8. Destruction, then a requested reload.
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (time_.time >= it->when - kTimeSlack) {
            // With no delay destroy() only marks, so delayed_ does not grow during this walk, and
            // destroyMarked() below frees the object in this same frame.
            if (auto* o = resolve(it->id)) destroy(*o);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    destroyMarked();
    if (reloadRequested_) {
        // Cleared before load(), so a reload requested by the new scene's own creation steps
        // stands until the next endFrame().
        reloadRequested_ = false;
        SceneBuilder b = builder_;
        load(std::move(b));
        services_.recorder.record("scene_reload");
        if (onReloaded) onReloaded();
    }
}

void Scene::runStarts() {
    // The size is read again on each pass, so components queued by a start() get theirs in the
    // same frame.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || c->removed_ || !c->enabled_) continue;
        // Dropping the entry loses nothing: wake() queues the component again if its object is
        // reactivated.
        if (!c->object_->activeInHierarchy() || c->object_->marked_) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void Scene::physicsStep() {
    const float savedDt = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inPhysicsStep = true;
    input_.setInPhysics(true);

    if (Camera* cam = mainCamera()) {
        cam->previousPosition = cam->object().localPosition();
        cam->hasPrevious = true;
    }
    refreshRosters();
    for (GameObject* o : rosters_.bodied) {
        if (o->body_ && o->body_->native()) {
            b2Body* nb = o->body_->native();
            o->body_->previousPosition = {nb->GetPosition().x, nb->GetPosition().y};
            o->body_->previousAngle = radToDeg(nb->GetAngle());
            o->body_->hasPrevious = true;
        }
    }
    eachOf(&Rosters::fixedTicking, [this](GameObject& ob) {
        GameObject* o = &ob;
        if ((o->lacksCalls_ & Component::kFixedUpdateCall) || o->marked_ || !o->activeInHierarchy()) return;
        // Parts added during the pass wait for the next one: the list is the one found before it.
        for (Component* c : o->callersOf(Component::kFixedUpdateCall))
            if (!(c->missingCalls_ & Component::kFixedUpdateCall) && c->enabled_ && c->started_ && !c->removed_ && !o->marked_ &&
                o->activeInHierarchy()) {
                c->fixedUpdate();
                if (c->missingCalls_ & Component::kFixedUpdateCall) o->forgetCallers(Component::kFixedUpdateCall);
            }
        if (o->learnLackedCalls(Component::kFixedUpdateCall)) rosters_.lackLearnt = true;
    });
    physics_->step(time_.fixedDeltaTime);
    physics_->dispatchContacts();

    time_.inPhysicsStep = false;
    input_.setInPhysics(false);
    time_.deltaTime = savedDt;
}

void Scene::advanceVisuals(float dt) {
    eachOf(&Rosters::visual, [this, dt](GameObject& ob) {
        GameObject* o = &ob;
        if (!(o->kinds_ & kVisualKinds) || o->marked_ || !o->activeInHierarchy()) return;
        // The object's animators, trails and particles, then any part added while they advance (an animator's end
        // operation may add one), as a walk over every component would meet them.
        const std::size_t had = o->components_.size();
        auto advance = [&](Component* c) {
            if (c->removed_ || !c->enabled_) return;
            const auto k = c->kinds_;
            if (k & Component::kAnimator) {
                auto* a = static_cast<Animator*>(c);
                a->advance(a->useUnscaledTime ? time_.unscaledDeltaTime : dt);
            } else if (k & Component::kTrail) {
                static_cast<Trail*>(c)->advance(dt);
            } else if (k & Component::kParticles) {
                static_cast<ParticleEffect*>(c)->advance(dt);
            }
        };
        for (Component* c : o->partsOfKinds(kVisualKinds)) advance(c);
        for (std::size_t j = had; j < o->components_.size(); ++j) advance(o->components_[j].get());
    });
}

void Scene::destroyMarked() {
    if (!removedComponents_.empty()) {
        std::vector<Component*> removed;
        removed.swap(removedComponents_);
        for (auto* c : removed) {
            GameObject& o = c->object();
            if (o.marked_) continue;
            if (auto* b = asBody(c)) {
                physics_->removeBody(*b);
                if (o.body_ == b) {
                    o.body_ = nullptr;
                    o.forgetPose();
                }
            }
            if (auto* s = asShape(c)) physics_->forgetShape(*s);
            if (c->kinds() & Component::kCamera) cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
            pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
            auto& v = o.components_;
            o.forgetCallers();
            v.erase(std::remove_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; }), v.end());
        }
    }
    if (marked_.empty()) return;
    std::vector<GameObject*> roots;
    roots.swap(marked_);
    for (auto* r : roots) {
        if (byId_.find(r->id_) == byId_.end()) continue;  // went with a parent already
        reallyDestroy(*r);
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](GameObject* o) { return o->destroyed_; }), order_.end());
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](Component* c) { return c->object_->destroyed_; }),
        pendingStart_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& o) { return o->destroyed_; }),
                 owned_.end());  // The rosters may hold what went.
    objectsChanged();
}

void Scene::reallyDestroy(GameObject& o) {
    // Children first, so every shape and body leaves the world before its object goes.
    std::vector<GameObject*> kids = o.children_;
    for (auto* k : kids) reallyDestroy(*k);
    leaveWorld(o, true);
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
        o.parent_ = nullptr;
        hierarchyChanged();
        o.forgetPose();
    }
    for (auto& c : o.components_)
        if (c->kinds() & Component::kCamera)
            cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c.get()), cameras_.end());
    byId_.erase(o.id_);
    o.destroyed_ = true;
}

// ---- Routines ----

RoutineHandle Scene::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    // An empty Routine or an owner that is not active yields an empty handle. In the second case
    // the coroutine is destroyed without having run a line.
    if (!h) return {};
    if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.object_->marked_) {
        h.destroy();
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    // The coroutine was created suspended, so both fields are in place before its first wait needs
    // them.
    h.promise().scheduler = this;
    h.promise().id = id;
    RoutineEntry e;
    e.handle = h;
    e.owner = &owner;
    routines_.emplace(id, e);
    // Runs the body up to its first wait inside this call. A routine that never waits is finished
    // on return, and its handle names nothing.
    resume(id);
    return RoutineHandle{id};
}

// Runs one routine to its next wait or its end. A coroutine must not be destroyed while it runs,
// so a stop from within only sets cancelled, and the frame is destroyed here once it has
// suspended.
void Scene::resume(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.running = true;
    it->second.wait = WaitKind::None;
    Routine::Handle h = it->second.handle;
    h.resume();
    // Looked up again because the body ran arbitrary game code that may have changed routines_.
    it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.running = false;
    // The coroutine also suspends at its end, so done() can be read but the frame must be
    // destroyed by hand.
    if (h.done() || it->second.cancelled) {
        h.destroy();
        routines_.erase(it);
    }
}

void Scene::suspendRoutine(std::uint64_t id, WaitKind kind, float seconds) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    it->second.wait = kind;
    it->second.wakeTime = (kind == WaitKind::RealSeconds ? time_.realtimeSinceStartup : time_.time) + seconds;
    it->second.frameStarted = time_.frameCount;
}

void Scene::resumeRoutines(WaitKind kind) {
    std::vector<std::uint64_t> due;
    for (auto& [id, r] : routines_) {
        if (r.cancelled || r.running) continue;
        if (kind == WaitKind::EndOfFrame) {
            if (r.wait == WaitKind::EndOfFrame && r.frameStarted <= time_.frameCount) due.push_back(id);
        } else if (r.frameStarted < time_.frameCount) {
            // Timed waits and next-frame waits resume together, in the order the routines began.
            if ((r.wait == WaitKind::Seconds && time_.time >= r.wakeTime - kTimeSlack) ||
                (r.wait == WaitKind::RealSeconds && time_.realtimeSinceStartup >= r.wakeTime - kTimeSlack) ||
                r.wait == WaitKind::NextFrame)
                due.push_back(id);
        }
    }
    for (auto id : due) {
        // Routines that began waiting during this pass are not in `due`: they wait for the next one.
        auto it = routines_.find(id);
        if (it == routines_.end() || it->second.cancelled) continue;
        resume(id);
    }
}

// The caller's handle is emptied in every case, so stopping twice does nothing.
void Scene::stopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    auto it = routines_.find(handle.id);
    handle = {};
    if (it == routines_.end()) return;
    if (it->second.running) {
        it->second.cancelled = true;
        return;
    }
    it->second.handle.destroy();
    routines_.erase(it);
}

// Running routines are only flagged, which lets a routine deactivate its own object; resume()
// cleans up after it.
void Scene::stopRoutinesOf(const Component& owner) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->second.owner == &owner) {
            if (it->second.running) {
                it->second.cancelled = true;
                ++it;
            } else {
                it->second.handle.destroy();
                it = routines_.erase(it);
            }
        } else {
            ++it;
        }
    }
}

// A routine that is waiting counts as running. A finished one has left the map, and one stopped
// from within counts as ended at once.
bool Scene::isRoutineRunning(RoutineHandle handle) const {
    if (!handle) return false;
    auto it = routines_.find(handle.id);
    return it != routines_.end() && !it->second.cancelled;
}

}  // namespace lv
