// The autoplayer and the headless runs it plays. It reads the scene as a player reads the screen (the ball, the
// slingshot holding it, what lies above), tries pulls in its head with the launch physics the ball obeys, and acts
// only through a finger: down, move, up.
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "app/GameSession.h"
#include "course/CameraMover.h"
#include "hazards/LaserBeamCycle.h"
#include "platform/DataDir.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Scene.h"
#include "run/BallScript.h"
#include "slingshots/SlingshotScript.h"
#include "slingshots/StartingSlingshot.h"

namespace lv {

namespace {

// What the planner knows of one shape: where it is, how its body moves, and what touching it means.
enum class Kind { Catch, Gem, Pickup, Deadly, Solid };

struct Thing {
    Kind kind = Kind::Solid;
    int value = 0;
    std::uint64_t id = 0;  // the object that answers the contact (for catches: the slingshot)
    bool circle = true;
    Vec2 centre;
    float radius = 0.0f;
    Vec2 half;
    float angle = 0.0f;  // degrees
    Vec2 velocity;       // of the body that carries it
    Vec2 pivot;          // that body's position
    float spin = 0.0f;   // and its angular velocity, degrees per second
    float y = 0.0f;      // the catching object's height
    // A laser burns only while it fires: the times from now, in seconds, of its coming firings.
    bool timed = false;
    std::vector<std::pair<float, float>> burning;

    bool dangerousAt(float t) const {
        if (!timed) return true;
        for (auto [from, to] : burning)
            if (t >= from && t <= to) return true;
        return false;
    }
    Vec2 centreAt(float t) const {
        if (spin == 0.0f) return centre + velocity * t;
        return pivot + velocity * t + rotate(centre - pivot, spin * t);
    }
    bool overlaps(Vec2 p, float r, float t, float margin) const {
        const Vec2 c = centreAt(t);
        if (circle) {
            const float reach = radius + r + margin;
            return (p - c).lengthSquared() < reach * reach;
        }
        // Far from the box's bounding circle: no need to turn into its frame.
        const float bound = half.length() + r + margin;
        if ((p - c).lengthSquared() > bound * bound) return false;
        const Vec2 d = rotate(p - c, -(angle + spin * t));
        const Vec2 nearest{std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y)};
        const float reach = r + margin;
        return (d - nearest).lengthSquared() < reach * reach;
    }
};

// The ball on its spring and in flight, integrated as the physics engine does it: velocity first (gravity, the
// spring's force, then the body's damping), then position, one fixed step at a time.
struct LaunchModel {
    Vec2 anchor;
    Vec2 gravity;  // the world's gravity times the ball's scale
    float omega = 0.0f;
    float zeta = 0.0f;
    float damping = 0.0f;  // the body's linear damping
    float ballRadius = 0.25f;
    float step = kPhysicsStep;
};

struct Flight {
    bool caught = false;
    bool launched = false;
    std::uint64_t target = 0;
    float targetY = 0.0f;
    float time = 0.0f;
    int gems = 0;
    int pickups = 0;
    float closest = std::numeric_limits<float>::max();  // nearest approach to the slingshot aimed at
};

constexpr float kDeadlyMargin = 0.1f;
constexpr float kSolidMargin = 0.04f;
constexpr float kCatchDepth = 0.06f;  // a catch counts only this far into the trigger, for some room to spare
constexpr float kFlightSeconds = 4.0f;

Flight simulate(const LaunchModel& m, const std::vector<Thing>& things, Vec2 pulled, float lead, Vec2 aimAt) {
    Flight f;
    Vec2 x = pulled;
    Vec2 v{};
    Vec2 pre{};
    const float h = m.step;
    const float keep = 1.0f / (1.0f + h * m.damping);
    // The release: the spring pulls until the first tick on which the speed falls; the ball keeps the tick
    // before's velocity.
    auto blocked = [&](Vec2 p, float when) {
        for (const Thing& th : things)
            if ((th.kind == Kind::Solid && th.overlaps(p, m.ballRadius, when, kSolidMargin)) ||
                (th.kind == Kind::Deadly && th.dangerousAt(when) && th.overlaps(p, m.ballRadius, when, kDeadlyMargin)))
                return true;
        return false;
    };
    // A pull into a wall or a hazard goes nowhere good.
    if (blocked(x, lead)) return f;
    for (int tick = 0; tick < 60; ++tick) {
        if (tick > 0 && blocked(x, lead)) return f;
        if (v.length() < pre.length()) {
            v = pre;
            f.launched = true;
            break;
        }
        pre = v;
        const Vec2 a = m.gravity - (x - m.anchor) * (m.omega * m.omega) - v * (2.0f * m.zeta * m.omega);
        v = (v + a * h) * keep;
        x += v * h;
        lead += h;
    }
    if (!f.launched) return f;

    std::vector<std::uint64_t> collected;
    for (float t = 0.0f; t < kFlightSeconds; t += h) {
        const Vec2 before = x;
        v = (v + m.gravity * h) * keep;
        x += v * h;
        const float when = lead + t + h;
        f.closest = std::min(f.closest, distance(x, aimAt));
        const Vec2 mid = (before + x) * 0.5f;
        for (const Thing& th : things) {
            switch (th.kind) {
                case Kind::Solid:
                    if (th.overlaps(mid, m.ballRadius, when, kSolidMargin) || th.overlaps(x, m.ballRadius, when, kSolidMargin))
                        return f;
                    break;
                case Kind::Deadly:
                    if (th.dangerousAt(when) && th.overlaps(x, m.ballRadius, when, kDeadlyMargin)) return f;
                    break;
                case Kind::Catch:
                    if (th.overlaps(x, m.ballRadius, when, -kCatchDepth)) {
                        f.caught = true;
                        f.target = th.id;
                        f.targetY = th.y;
                        f.time = t;
                        return f;
                    }
                    break;
                case Kind::Gem:
                case Kind::Pickup:
                    if (std::find(collected.begin(), collected.end(), th.id) == collected.end() &&
                        th.overlaps(x, m.ballRadius, when, 0.0f)) {
                        collected.push_back(th.id);
                        (th.kind == Kind::Gem ? f.gems : f.pickups) += th.value;
                    }
                    break;
            }
        }
        if (v.y < 0.0f && x.y < pulled.y - 6.0f) break;  // falling far below: lost
    }
    return f;
}

int tagValue(const GameObject& o, Kind& kind) {
    static constexpr std::pair<std::string_view, int> gems[] = {{"Coin1", 1}, {"Coin2", 2}, {"Coin3", 5}};
    for (auto [tag, value] : gems)
        if (o.compareTag(tag)) {
            kind = Kind::Gem;
            return value;
        }
    static constexpr std::pair<std::string_view, int> pickups[] = {{"Shield", 3}, {"Safe", 2},   {"Aim", 1},
                                                                   {"Double", 2}, {"Magnet", 1}, {"Gravity", 0}};
    for (auto [tag, value] : pickups)
        if (o.compareTag(tag)) {
            kind = Kind::Pickup;
            return value;
        }
    return -1;
}

// Where a shape stands and how the body that carries it moves.
void describeShape(const Shape& s, Thing& th) {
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
    // The nearest body up the tree.
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (Body* body = p->body()) {
            th.velocity = body->velocity();
            th.pivot = body->position();
            th.spin = body->angularVelocity();
            break;
        }
    }
}

// When each laser fires: its phase as last seen changing, so its rhythm can be told ahead.
class LaserWatch {
public:
    void observe(Scene& scene) {
        const double now = scene.time().time;
        for (LaserBeamCycle* c : scene.findAll<LaserBeamCycle>()) {
            if (!c->hasStarted()) continue;
            auto [it, fresh] = seen_.try_emplace(c->object().id(), Seen{c->phase, now, c->firings == 0});
            if (!fresh && it->second.phase != c->phase) it->second = Seen{c->phase, now, false};
        }
    }
    void clear() { seen_.clear(); }

    // The coming firings of a laser, in seconds from now, over the next few seconds.
    std::vector<std::pair<float, float>> firings(const LaserBeamCycle& c, double now) const {
        std::vector<std::pair<float, float>> out;
        auto it = seen_.find(c.object().id());
        if (it == seen_.end()) {
            out.emplace_back(0.0f, 1e9f);  // not watched yet: as dangerous as can be
            return out;
        }
        using Phase = LaserBeamCycle::Phase;
        Phase phase = it->second.phase;
        double from = it->second.since;
        bool firstRest = it->second.firstRest;
        while (from < now + kFlightSeconds + 1.0) {
            const double length = phase == Phase::Warning  ? LaserBeamCycle::warningSeconds
                                  : phase == Phase::Firing ? LaserBeamCycle::firingSeconds
                                  : firstRest              ? c.firstRest
                                                           : c.restSeconds;
            if (phase == Phase::Firing)
                out.emplace_back(static_cast<float>(from - now - kLaserSlack),
                                 static_cast<float>(from + length - now + kLaserSlack));
            if (length <= 0.0) break;
            from += length;
            firstRest = false;
            phase = phase == Phase::Resting ? Phase::Warning : phase == Phase::Warning ? Phase::Firing : Phase::Resting;
        }
        return out;
    }

private:
    // Routines wake at frame boundaries: a firing may begin or end a frame away from its exact time.
    static constexpr double kLaserSlack = 0.06;
    struct Seen {
        LaserBeamCycle::Phase phase;
        double since;
        bool firstRest;
    };
    std::unordered_map<std::uint64_t, Seen> seen_;
};

// Every shape near the ball's flight, sorted into what catches, pays, kills or blocks.
std::vector<Thing> readScene(Scene& scene, const GameObject& ball, float fromY, float toY, const LaserWatch& lasers) {
    std::vector<Thing> out;
    std::vector<const Shape*> beams;
    for (LaserBeamCycle* c : scene.findAll<LaserBeamCycle>()) {
        if (!c->beamShape) continue;
        beams.push_back(c->beamShape);
        const Rect b = c->beamShape->worldBounds();
        if (b.max.y < fromY || b.min.y > toY) continue;
        Thing th;
        th.kind = Kind::Deadly;
        th.id = c->beamShape->object().id();
        th.y = c->beamShape->object().position().y;
        describeShape(*c->beamShape, th);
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
            Thing th;
            th.id = o->id();
            int value = -1;
            Kind kind = Kind::Solid;
            if (o->compareTag("Slingshot") || o->compareTag("SafetyNet")) {
                if (!s->isTrigger) continue;
                kind = Kind::Catch;
                value = 1;
            } else if (o->compareTag("Spike") || o->compareTag("Laser") || o->compareTag("Shop")) {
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

struct Plan {
    bool found = false;
    Vec2 pull;  // from the anchor
    float value = -std::numeric_limits<float>::max();
    Flight flight;
};

float valueOf(const Flight& f, float fromY, float nearestAboveY) {
    if (!f.caught) return -1000.0f - f.closest;
    float v = 100.0f + 30.0f * static_cast<float>(f.gems) + 8.0f * static_cast<float>(f.pickups) - 2.0f * f.time;
    // The next slingshot up is worth the most: skipping one throws its catch away, and falling back is a waste.
    if (f.targetY < fromY + 0.5f) v -= 60.0f;
    v -= 6.0f * std::max(0.0f, f.targetY - nearestAboveY);
    return v;
}

// A finger can hold the ball only at a point on the screen (`onScreen`) and over no widget (`clearOfWidgets`,
// the dearer test, asked of the best pulls alone).
Plan choosePull(const LaunchModel& m, const std::vector<Thing>& things, float lead, float fromY,
                const std::function<bool(Vec2)>& onScreen, const std::function<bool(Vec2)>& clearOfWidgets) {
    // The slingshot to aim at when nothing is caught: the nearest one above.
    Vec2 aimAt{m.anchor.x, m.anchor.y + 4.0f};
    float nearestAboveY = std::numeric_limits<float>::max();
    for (const Thing& th : things)
        if (th.kind == Kind::Catch && th.y > fromY + 0.5f && th.y < nearestAboveY) {
            nearestAboveY = th.y;
            aimAt = th.centre;
        }
    if (nearestAboveY == std::numeric_limits<float>::max()) nearestAboveY = fromY + 4.0f;

    struct Candidate {
        Vec2 pull;
        Flight flight;
        float value;
    };
    std::vector<Candidate> all;
    // Pulls down and to the sides, from gentle to full: the launch goes the other way.
    for (float deg = -178.0f; deg <= -2.0f; deg += 2.0f) {
        for (float len = 0.3f; len <= 1.0001f; len += 0.035f) {
            const Vec2 pull = rotate(Vec2{std::min(len, 1.0f), 0.0f}, deg);
            if (!onScreen(m.anchor + pull)) continue;
            const Flight f = simulate(m, things, m.anchor + pull, lead, aimAt);
            all.push_back({pull, f, valueOf(f, fromY, nearestAboveY)});
        }
    }
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.value > b.value; });

    Plan best;
    // Among the best few, favour the pull whose neighbours catch too: a shot with room for error.
    std::size_t taken = 0;
    for (std::size_t i = 0; i < all.size() && taken < 24; ++i) {
        const Candidate& c = all[i];
        if (!clearOfWidgets(m.anchor + c.pull)) continue;
        ++taken;
        float v = c.value;
        if (c.flight.caught) {
            int steady = 0;
            for (Vec2 nudge : {Vec2{1.5f, 0.0f}, Vec2{-1.5f, 0.0f}, Vec2{0.0f, 0.03f}, Vec2{0.0f, -0.03f}}) {
                const float len = std::clamp(c.pull.length() + nudge.y, 0.1f, 1.0f);
                const float ang = radToDeg(std::atan2(c.pull.y, c.pull.x)) + nudge.x;
                const Flight f = simulate(m, things, m.anchor + rotate(Vec2{len, 0.0f}, ang), lead, aimAt);
                if (f.caught && f.target == c.flight.target) ++steady;
            }
            v += 25.0f * static_cast<float>(steady);
        }
        if (!best.found || v > best.value) {
            best.found = true;
            best.pull = c.pull;
            best.value = v;
            best.flight = c.flight;
        }
    }
    return best;
}

SlingshotScript* holderOf(Scene& scene, const Body* ballBody) {
    for (SlingshotScript* s : scene.findAll<SlingshotScript>())
        if (s->enabled() && s->rb == ballBody) return s;
    return nullptr;
}

// Plays as a finger would. It moves the finger only in frames in which the physics ticks, where the slingshots
// read it, and places it for the camera as those ticks will have moved it.
class Autoplayer final : public InputSource {
public:
    FrameInput next(Scene& scene, double) override {
        if (scene.loadCount() != loadSeen_) {
            loadSeen_ = scene.loadCount();
            reset();
        }
        ++frame_;
        lasers_.observe(scene);
        act(scene);
        return finger_.next();
    }

private:
    enum class Phase { Idle, Dragging, Settling, Released, Ending };
    enum class Holder { None, Start, Course };

    void reset() {
        if (finger_.isDown()) finger_.up();
        finger_.next();
        phase_ = Phase::Idle;
        frame_ = 0;
        holderId_ = 0;
        waitingFor_ = ~0ull;
        nextLook_ = 0;
        lasers_.clear();
    }

    // How many physics ticks the coming frame will run.
    static int ticksNextFrame(const Scene& scene) {
        const float dt = scene.time().unscaledDeltaTime > 0.0f ? scene.time().unscaledDeltaTime : 1.0f / 60.0f;
        const float acc = scene.interpolationAlpha() * kPhysicsStep + dt * scene.time().timeScale;
        return std::min(kMaxPhysicsStepsPerFrame, static_cast<int>(std::floor(acc / kPhysicsStep + 1e-4f)));
    }

    // The camera as the slingshot will see it on the coming frame's last physics tick.
    static Vec2 cameraAtNextTicks(Scene& scene, int ticks) {
        Camera* cam = scene.mainCamera();
        Vec2 c = cam ? cam->object().position().xy() : Vec2{};
        if (auto* mover = scene.find<CameraMover>()) {
            const Vec2 desired = (CameraMover::pos + mover->offset).xy();
            for (int i = 0; i < ticks; ++i) c = c + (desired - c) * mover->smoothSpeed;
        }
        return c;
    }

    static Vec2 toScreen(Scene& scene, Vec2 world, Vec2 cameraPos) {
        Camera* cam = scene.mainCamera();
        if (!cam) return {};
        return cam->worldToScreenAt(world, cameraPos, scene.input().screenSize());
    }

    // A point of the screen no widget covers, for the touch that ends a stopped run.
    static bool freePoint(Scene& scene, Vec2& out) {
        const Vec2 size = scene.input().screenSize();
        for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f})
            for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
                const Vec2 p{size.x * fx, size.y * fy};
                if (!scene.ui().isOverWidget(p)) {
                    out = p;
                    return true;
                }
            }
        return false;
    }

    void act(Scene& scene) {
        BallScript* ball = scene.find<BallScript>();
        if (!ball || !ball->rb) return;
        Body* body = ball->rb;
        const int ticks = ticksNextFrame(scene);

        if (BallScript::stop) {
            endRun(scene, ticks);
            return;
        }
        if (phase_ == Phase::Ending) phase_ = Phase::Idle;  // continued by someone else: play on

        StartingSlingshot* start = ball->object().get<StartingSlingshot>();
        SlingshotScript* course = start ? nullptr : holderOf(scene, body);

        switch (phase_) {
            case Phase::Idle: {
                if (finger_.isDown()) {
                    if (ticks > 0) finger_.up();
                    return;
                }
                if (ticks == 0) return;
                // While waiting for a way to open, look again only every few frames.
                if (frame_ < nextLook_) return;
                Body* hook = nullptr;
                LaunchModel m;
                if (start && frame_ > kStartWaitFrames) {
                    hook = start->hook;
                    holder_ = Holder::Start;
                    holderId_ = 0;
                    m.omega = 2.0f * kPi * start->freq;
                } else if (course && course->canTouch && (!course->touched || course->isPressed)) {
                    // Ready to grab, or still held after a lift over a widget did not let go: a new touch
                    // drags the ball again.
                    hook = course->hook;
                    holder_ = Holder::Course;
                    holderId_ = course->object().id();
                    m.omega = 2.0f * kPi * SlingshotScript::freq;
                }
                if (!hook) return;
                const SpringJoint* spring = ball->object().get<SpringJoint>();
                m.anchor = hook->position();
                m.gravity = scene.physics().gravity() * body->gravityScale;
                m.zeta = spring ? spring->dampingRatio : 0.0f;
                m.damping = body->linearDamping;
                if (auto* circle = ball->object().get<CircleShape>()) m.ballRadius = circle->radius;
                const std::vector<Thing> things =
                    readScene(scene, ball->object(), m.anchor.y - 4.0f, m.anchor.y + 14.0f, lasers_);
                const float frameTime = std::max(scene.time().unscaledDeltaTime, 1e-3f);
                const float lead = (kDragFrames + 1) * frameTime;
                // Where the camera will stand when the finger lets go.
                const Vec2 camAtRelease =
                    cameraAtNextTicks(scene, ticks + static_cast<int>((kDragFrames + 1) * frameTime / kPhysicsStep));
                const Vec2 screen = scene.input().screenSize();
                auto onScreen = [&](Vec2 world) {
                    const Vec2 p = toScreen(scene, world, camAtRelease);
                    return p.x >= 1.0f && p.y >= 1.0f && p.x <= screen.x - 1.0f && p.y <= screen.y - 1.0f;
                };
                auto clearOfWidgets = [&](Vec2 world) { return !scene.ui().isOverWidget(toScreen(scene, world, camAtRelease)); };
                const Plan plan = choosePull(m, things, lead, m.anchor.y, onScreen, clearOfWidgets);
                // Nothing a finger can hold yet (the view is still climbing to the ball): try again shortly.
                if (!plan.found) {
                    nextLook_ = frame_ + 2;
                    return;
                }
                // No catch in reach: wait a little for what moves (sliding walls and slingshots) to open a way,
                // but never so long that a bomb drops the ball.
                if (holderId_ != waitingFor_) {
                    waitingFor_ = holderId_;
                    waitedSince_ = frame_;
                }
                const bool bomb = holder_ == Holder::Course && course->exploding;
                const float waited = static_cast<float>(frame_ - waitedSince_) * frameTime;
                if (!plan.flight.caught && waited < (bomb ? kBombWaitSeconds : kWaitSeconds)) {
                    nextLook_ = frame_ + kLookAgainFrames;
                    return;
                }
                anchor_ = m.anchor;
                pull_ = plan.pull;
                // Press on the ball, where a player would put a thumb, or where the pull ends if the ball is
                // out of reach.
                const Vec2 cam = cameraAtNextTicks(scene, ticks);
                pressAt_ = ball->object().position().xy();
                Vec2 p = toScreen(scene, pressAt_, cam);
                if (scene.ui().isOverWidget(p) || p.y < 0.0f || p.y > screen.y || p.x < 0.0f || p.x > screen.x) {
                    pressAt_ = m.anchor + pull_;
                    p = toScreen(scene, pressAt_, cam);
                    if (scene.ui().isOverWidget(p)) return;
                }
                press(p);
                phase_ = Phase::Dragging;
                step_ = 0;
                return;
            }
            case Phase::Dragging: {
                if (ticks == 0) return;
                ++step_;
                const float t = std::min(1.0f, static_cast<float>(step_) / kDragFrames);
                const Vec2 goal = anchor_ + pull_;
                const Vec2 at = pressAt_ + (goal - pressAt_) * t;
                moveTo(toScreen(scene, at, cameraAtNextTicks(scene, ticks)));
                if (step_ >= kDragFrames) {
                    phase_ = Phase::Settling;
                    settle_ = 0;
                }
                return;
            }
            case Phase::Settling: {
                const Vec2 goal = anchor_ + pull_;
                const Vec2 err = goal - body->position();
                if (ticks == 0) return;
                const Vec2 p = toScreen(scene, goal, cameraAtNextTicks(scene, ticks));
                if (scene.ui().isOverWidget(p) || scene.ui().isOverWidget(fingerAt_)) {
                    // Letting go here would not release: lift (the ball stays held) and aim anew.
                    finger_.up();
                    phase_ = Phase::Idle;
                    return;
                }
                if (err.length() < 0.005f || ++settle_ > 6) {
                    finger_.up();
                    phase_ = Phase::Released;
                    released_ = frame_;
                    return;
                }
                moveTo(p);
                return;
            }
            case Phase::Released: {
                const bool stillHeld =
                    holder_ == Holder::Start ? start != nullptr : (course && course->object().id() == holderId_);
                if (!stillHeld) {
                    phase_ = Phase::Idle;
                    return;
                }
                // Still held (the release fell over a widget), or no launch came of it: aim anew.
                if ((holder_ == Holder::Course && course->isPressed && frame_ - released_ > 2) || frame_ - released_ > 120)
                    phase_ = Phase::Idle;
                return;
            }
            case Phase::Ending:
                return;
        }
    }

    void press(Vec2 px) {
        finger_.down(px);
        fingerAt_ = px;
    }
    void moveTo(Vec2 px) {
        finger_.move(px);
        fingerAt_ = px;
    }

    void endRun(Scene& scene, int ticks) {
        phase_ = Phase::Ending;
        if (!BallScript::canEnd) {
            if (finger_.isDown()) finger_.up();
            return;
        }
        if (finger_.isDown()) return;  // held until the scene reloads
        if (ticks == 0) return;
        Vec2 p;
        if (freePoint(scene, p)) press(p);
    }

    static constexpr int kDragFrames = 4;
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr long kLookAgainFrames = 8;
    static constexpr float kBombWaitSeconds = 2.4f;
    static constexpr long kStartWaitFrames = 20;

    InputRecorder finger_;
    LaserWatch lasers_;
    std::uint64_t loadSeen_ = 0;
    Phase phase_ = Phase::Idle;
    Holder holder_ = Holder::None;
    std::uint64_t holderId_ = 0;
    std::uint64_t waitingFor_ = ~0ull;
    long waitedSince_ = 0;
    long nextLook_ = 0;
    long frame_ = 0;
    long released_ = 0;
    int step_ = 0;
    int settle_ = 0;
    Vec2 anchor_;
    Vec2 pull_;
    Vec2 pressAt_;
    Vec2 fingerAt_;  // where the finger is, on the screen
};

// Watches a run from the outside: the score, the catches and flights, the height, and how it ended.
class RunWatch {
public:
    void frame(Scene& scene) {
        ++record.frames;
        BallScript* ball = scene.find<BallScript>();
        if (!ball || !ball->rb) return;
        GameObject& o = ball->object();
        record.maxHeight = std::max(record.maxHeight, o.position().y);

        const bool hasStart = o.get<StartingSlingshot>() != nullptr;
        const bool resting = !hasStart && !BallScript::inSlingshot && !BallScript::stop && ball->rb->velocity().length() < 0.05f;
        stillFrames_ = resting ? stillFrames_ + 1 : 0;
        if (hadStart_ && !hasStart) ++record.launches;
        hadStart_ = hasStart;

        int catchValue = 0;
        if (SlingshotScript* holder = holderOf(scene, ball->rb); holder && !holder->isSafety) {
            if (holder->object().id() != holderId_) {
                holderId_ = holder->object().id();
                ++record.catches;
                if (startedBefore_) catchValue = BallScript::doubleCoins;
            }
        }
        if (wasHeld_ && !BallScript::inSlingshot && !hasStart && !BallScript::stop) ++record.launches;
        wasHeld_ = BallScript::inSlingshot;

        if (!BallScript::stop) {
            const int delta = BallScript::score - record.score;
            if (delta > 0) record.gems += std::max(0, delta - catchValue);
            record.score = BallScript::score;
        } else if (record.cause.empty()) {
            record.score = BallScript::score;
            record.cause = causeOfStop(o);
        }
        startedBefore_ = BallScript::started;
    }

    static std::string causeOfStop(const GameObject& ball) {
        if (ball.parent() && ball.parent()->compareTag("Spike")) return "spike";
        const float bottom = CameraMover::cameraPos.y - CameraMover::cameraHeight / 2.0f - 1.0f;
        if (ball.position().y < bottom) return "fall";
        return "laser";
    }

    float stillSeconds(float dt) const { return static_cast<float>(stillFrames_) * dt; }

    RunRecord record;

private:
    long stillFrames_ = 0;
    bool hadStart_ = true;
    bool wasHeld_ = false;
    bool startedBefore_ = false;
    std::uint64_t holderId_ = 0;
};

// A ball that lies still this long out of every slingshot will not move again by itself.
constexpr float kStuckSeconds = 10.0f;

}  // namespace

std::unique_ptr<InputSource> makeAutoplayer() {
    return std::make_unique<Autoplayer>();
}

void playAutoplayRuns(GameSession& session, const AutoplayConfig& config, const std::function<void(const RunRecord&)>& onRun,
                      const std::function<void(double)>& onFrame) {
    Scene& scene = session.scene();
    const float dt = 1.0f / (config.fps > 0.0f ? config.fps : 60.0f);
    const long limit = config.frameLimit > 0 ? config.frameLimit : static_cast<long>(300.0f / dt);
    auto player = makeAutoplayer();
    double elapsed = 0.0;
    for (int run = 1; run <= config.runs; ++run) {
        RunWatch watch;
        watch.record.run = run;
        watch.record.seed = config.seed;
        const std::uint64_t load = scene.loadCount();
        bool timedOut = false;
        long timedOutAt = 0;
        while (scene.loadCount() == load) {
            const auto began = std::chrono::steady_clock::now();
            const FrameInput input = player->next(scene, elapsed);
            session.frame(input, dt);
            elapsed += dt;
            if (onFrame) onFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            if (scene.loadCount() != load) break;
            watch.frame(scene);
            // A run that goes on for ever, or whose ball lies still somewhere out of every slingshot (on top of a
            // wall), is stopped as the game stops one; the autoplayer then ends it by touch.
            if (!timedOut && (watch.record.frames >= limit || watch.stillSeconds(dt) > kStuckSeconds)) {
                timedOut = true;
                timedOutAt = watch.record.frames;
                if (BallScript* ball = scene.find<BallScript>(); ball && !BallScript::stop) ball->StopGame();
                watch.record.cause = "timeout";
            }
            if (timedOut && watch.record.frames >= timedOutAt + static_cast<long>(10.0f / dt)) {
                if (BallScript* ball = scene.find<BallScript>())
                    ball->EndGame();
                else
                    scene.requestReload();
            }
        }
        if (watch.record.cause.empty()) watch.record.cause = "timeout";
        if (onRun) onRun(watch.record);
    }
}

std::string runJson(const RunRecord& r) {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"run\": %d, \"seed\": %llu, \"score\": %d, \"catches\": %d, \"launches\": %d, \"gems\": %d, "
                  "\"maxHeight\": %.2f, \"cause\": \"%s\", \"frames\": %ld}",
                  r.run, static_cast<unsigned long long>(r.seed), r.score, r.catches, r.launches, r.gems, r.maxHeight,
                  r.cause.c_str(), r.frames);
    return buf;
}

int runHeadlessAutoplay(const AppOptions& options) {
    SessionConfig sc;
    sc.dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    sc.seed = options.seed.value_or(1);
    sc.verbose = options.verbose;
    // The store tells its own problems on stderr, once.
    GameSession session(sc);

    AutoplayConfig config;
    config.runs = options.runs;
    config.seed = sc.seed;
    config.fps = options.fps;
    long totalScore = 0, totalCatches = 0, totalLaunches = 0;
    int best = 0;
    playAutoplayRuns(session, config, [&](const RunRecord& r) {
        std::printf("%s\n", runJson(r).c_str());
        std::fflush(stdout);
        totalScore += r.score;
        totalCatches += r.catches;
        totalLaunches += r.launches;
        best = std::max(best, r.score);
    });
    const double n = options.runs > 0 ? options.runs : 1;
    std::printf(
        "{\"summary\": true, \"runs\": %d, \"seed\": %llu, \"totalScore\": %ld, \"meanScore\": %.2f, \"bestScore\": %d, "
        "\"meanCatches\": %.2f, \"catchRate\": %.3f}\n",
        options.runs, static_cast<unsigned long long>(sc.seed), totalScore, totalScore / n, best, totalCatches / n,
        totalLaunches > 0 ? static_cast<double>(totalCatches) / totalLaunches : 0.0);
    return 0;
}

}  // namespace lv
