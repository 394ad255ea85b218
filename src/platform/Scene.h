// The scene: every object of the game, the frame loop in its fixed order, templates and spawning,
// finds, timed routines, physics, input, widgets and the services that outlive a reload.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/GameState.h"
#include "platform/Input.h"
#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Widgets.h"

namespace lv {

class PrefStore;
class PhysicsWorld;
class Camera;
struct Settings;
class LinkOpener;
class ShareService;
class ReminderService;
class AdNetwork;
class Vibrator;
class ScreenWake;

// What survives a scene reload: the preference store, sound, the log, the flight recorder, the service queue,
// the random generator and the wall clock. The platform layer owns it.
struct Services {
    PrefStore* prefs = nullptr;
    AudioSystem* audio = nullptr;
    Log log;
    EventRecorder recorder;  // records nothing unless the app gives it a file
    ServiceQueue queue;
    Random random{1};
    Random fxRandom{2};  // looks only (particles, shimmer): never decides anything in a run
    UtcClock clock;
    // The language the labels speak, and the one the system prefers (what "follow the system" speaks).
    Language language = Language::English;
    Language systemLanguage = Language::English;
    // Phone-only services (platform/PhoneServices.h): set by the app before the scene loads, null in a bare world.
    const Settings* settings = nullptr;
    LinkOpener* links = nullptr;
    ShareService* share = nullptr;
    ReminderService* reminders = nullptr;
    AdNetwork* ads = nullptr;
    Vibrator* vibrator = nullptr;
    ScreenWake* screenWake = nullptr;
    // The player's choices (read with playerSettings(), which loads them from the store on first use).
    PlayerSettings player;
    // The game's state that outlives a reload: the session's, owned here so it goes with the services.
    std::unique_ptr<GameState> game;
};

using SceneBuilder = std::function<void(Scene&)>;

class Scene final : public RoutineScheduler {
public:
    explicit Scene(Services& services);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Building. Objects created while a builder runs wake together once it is done.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A template: an object kept out of the scene, to be copied by spawn.
    GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
    // A copy of the template as it is now, placed at a world position and rotation.
    GameObject& spawn(const GameObject& tmpl, Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr);
    // Destroyed at the end of this frame, or after a delay of game time; children go with it.
    void destroy(GameObject& object, float delaySeconds = 0.0f);

    // Finds: active objects only, in creation order.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByName(std::string_view name) const;
    template <class T>
    T* find() const {
        for (auto* o : awakeObjects())
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (auto* o : awakeObjects())
            for (auto* t : o->getAll<T>()) out.push_back(t);
        return out;
    }
    // Every active object, children included, in creation order.
    std::vector<GameObject*> activeObjects() const;
    // Every object active in the hierarchy now, those marked for destruction too, in creation order: the scene's
    // own list, good until the next object is made, destroyed, switched, moved to another parent or given a part.
    const std::vector<GameObject*>& awakeObjects() const {
        refreshRosters();
        return rosters_.awake;
    }
    // Every object of the scene (active or not), in creation order; templates are not in it.
    const std::vector<GameObject*>& allObjects() const { return order_; }
    std::size_t objectCount() const { return order_.size(); }
    // The object with this id if it still exists and is not marked for destruction.
    GameObject* resolve(std::uint64_t id) const;

    // Loading.
    void load(SceneBuilder builder);
    void requestReload() { reloadRequested_ = true; }
    bool reloadPending() const { return reloadRequested_; }
    std::uint64_t loadCount() const { return loadCount_; }
    // Called after every reload (the app checkpoints the store there, off the frame).
    std::function<void()> onReloaded;

    // One frame: beginFrame runs input, service events, physics, starts, frame ticks and routines;
    // the platform draws; endFrame resumes end-of-frame routines, destroys and reloads.
    void beginFrame(const FrameInput& input, float unscaledDt);
    void endFrame();
    void frame(const FrameInput& input, float unscaledDt) {
        beginFrame(input, unscaledDt);
        endFrame();
    }
    // How far drawing stands between the last physics step and the next, 0 to 1.
    float interpolationAlpha() const;

    // Every change of an object's activation, parent or template flag is counted here: an object keeps its
    // active flag as last found until the count moves.
    void hierarchyChanged() { ++hierarchyVersion_; }
    // Every object made or destroyed, and every part added to one, is counted here: the frame's passes keep their
    // lists of objects (rosters) until this count or the hierarchy's moves.
    void objectsChanged() { ++objectChanges_; }
    // Every physics-world step is counted here: an object that moves with a body keeps its world pose as last
    // found only until the count moves (any other change of a transform forgets the poses it changes).
    void bodiesMoved() { ++bodySteps_; }
    std::uint64_t bodySteps() const { return bodySteps_; }

    // Subsystems.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    UiSystem& ui() { return ui_; }
    const UiSystem& ui() const { return ui_; }
    PhysicsWorld& physics() { return *physics_; }
    Random& random() { return services_.random; }
    Random& fxRandom() { return services_.fxRandom; }
    PrefStore& prefs() { return *services_.prefs; }
    AudioSystem& audio() { return *services_.audio; }
    Log& log() { return services_.log; }
    EventRecorder& recorder() { return services_.recorder; }
    ServiceQueue& serviceQueue() { return services_.queue; }
    Services& services() { return services_; }
    Language language() const { return services_.language; }
    // Speaks another language from now on: every label that says a Text (Label::say), shown or hidden, is
    // written again at once.
    void setLanguage(Language language);
    const Services& services() const { return services_; }
    Camera* mainCamera() const;

    // Routines.
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopRoutinesOf(const Component& owner);
    bool isRoutineRunning(RoutineHandle handle) const;
    std::size_t routineCount() const { return routines_.size(); }
    void suspendRoutine(std::uint64_t id, WaitKind kind, float seconds) override;

private:
    // Engine internals: objects and components tell the scene what happened to them.
    friend class GameObject;
    friend class Component;
    void onObjectActivated(GameObject& o);
    void onObjectDeactivated(GameObject& o);
    void onComponentAdded(GameObject& o, Component& c);
    void onComponentRemoved(Component& c);
    void onComponentEnabled(Component& c);
    std::uint64_t nextShapeSerial() { return ++shapeSerial_; }
    // Sets a component's kind flags and, for shapes, its serial.
    void classify(Component& c);
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t bodySteps_ = 0;
    std::uint64_t objectChanges_ = 0;

    // The objects each pass of the frame visits, in creation order, found again from every object only after a
    // change that can add one (see objectsChanged()). Each pass still asks each object what the whole list asked,
    // as it is at its turn; a list may hold more than its pass visits, never less.
    struct Rosters {
        std::vector<GameObject*> awake;         // active in the hierarchy, marked or not
        std::vector<GameObject*> ticking;       // active, not marked, with a frame tick (as far as known)
        std::vector<GameObject*> fixedTicking;  // the same with a physics tick
        std::vector<GameObject*> visual;        // active, not marked, with animators, trails or particles
        std::vector<GameObject*> bodied;        // with a body of their own, active or not
        std::uint64_t foundAt = 0;              // the count of changes they were found at (0: not yet)
        // An object learnt it lacks a tick: the next pass to begin finds the lists again, without it.
        bool lackLearnt = false;
    };
    std::uint64_t changeCount() const { return hierarchyVersion_ + objectChanges_; }
    void refreshRosters() const;
    // Visits the objects of one roster in creation order, as a pass over every object would: one activated,
    // given a part or made the roster's while the pass runs is visited when it comes after the object at hand and
    // was made before the pass began.
    template <class Visit>
    void eachOf(std::vector<GameObject*> Rosters::*roster, Visit&& visit);
    mutable Rosters rosters_;

    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0.0;
        bool running = false;
        bool cancelled = false;
        std::uint64_t frameStarted = 0;
    };

    GameObject& makeObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject& cloneTree(const GameObject& src, GameObject* parent, RefMap& map, std::vector<GameObject*>& made);
    void wake(GameObject& o);
    void wakeTree(GameObject& o);
    void runStarts();
    void physicsStep();
    void resumeRoutines(WaitKind kind);
    void resume(std::uint64_t id);
    void destroyMarked();
    void reallyDestroy(GameObject& o);
    // Stops the object's routines and takes its shapes, force areas and bodies out of the physics world;
    // `forever` when the object is about to be freed.
    void leaveWorld(GameObject& o, bool forever);
    void clearAll();
    void advanceVisuals(float dt);

    Services& services_;
    Time time_;
    Input input_;
    UiSystem ui_;
    std::unique_ptr<PhysicsWorld> physics_;
    SceneBuilder builder_;

    std::vector<std::unique_ptr<GameObject>> owned_;  // scene objects and templates
    std::vector<GameObject*> order_;                  // scene objects in creation order
    std::unordered_map<std::uint64_t, GameObject*> byId_;
    std::uint64_t nextId_ = 1;
    std::uint64_t shapeSerial_ = 0;
    bool building_ = false;
    std::vector<GameObject*> builtWhileBuilding_;
    bool reloadRequested_ = false;
    std::uint64_t loadCount_ = 0;
    double accumulator_ = 0.0;
    bool carriedPress_ = false;
    bool carriedRelease_ = false;

    struct DelayedDestroy {
        std::uint64_t id;
        double when;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> marked_;
    std::vector<Component*> removedComponents_;
    std::vector<Component*> pendingStart_;

    std::map<std::uint64_t, RoutineEntry> routines_;
    std::vector<Camera*> cameras_;  // cameras that have been active, in order
    std::uint64_t nextRoutineId_ = 1;
};

}  // namespace lv
