// The course generator: what each roll selects at each level, the dice of a course step, and the course it
// lays out at the start of a run and a step at a time ahead of the camera.
#include "course/CourseGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>

#include "course/CameraMover.h"
#include "course/ObjectSpawner.h"
#include "course/WallScript.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// The first table of the chain whose entry at `level` is above the roll, the chain's own tables first and its
// hazards' after them; a later table whose threshold is not above an earlier one can never be reached.
int firstAbove(int r, int level, std::span<const CourseGenerator::Table* const> own,
               std::optional<CourseChain> chain = std::nullopt) {
    const auto at = static_cast<std::size_t>(level);
    int i = 0;
    for (const CourseGenerator::Table* t : own) {
        if ((*t)[at] > r) return i;
        ++i;
    }
    for (const HazardChance& h : kHazardChances) {
        if (h.chain != chain) continue;
        if (h.below[at] > r) return i;
        ++i;
    }
    return CourseGenerator::nothing;
}
int firstAbove(int r, int level, std::initializer_list<const CourseGenerator::Table*> own,
               std::optional<CourseChain> chain = std::nullopt) {
    return firstAbove(r, level, std::span(own.begin(), own.size()), chain);
}

// The power-ups' chances in the order of their outcomes in the power-up roll.
constexpr std::array<const CourseGenerator::Table*, kPowerUpCount> powerUpChances = [] {
    std::array<const CourseGenerator::Table*, kPowerUpCount> byOutcome{};
    for (const PowerUpDef& d : kPowerUps) byOutcome[static_cast<std::size_t>(d.courseOutcome)] = &d.chances;
    return byOutcome;
}();

// The first course steps stand a little closer together than the rest.
constexpr float firstGapMin = 2.5f, firstGapMax = 4.0f;
constexpr float initialGapMin = 4.0f, initialGapMax = 5.5f;
constexpr float stepGapMin = 3.0f, stepGapMax = 6.0f;
// How far from the side edges slingshots and items may stand.
constexpr float initialSideMargin = 0.5f;
constexpr float stepSideMargin = 0.7f;
constexpr float itemSideMargin = 0.5f;
constexpr float itemRise = 3.0f;  // items stand up to this far above the newest step
// How far the line between two slingshots keeps from a wall: the ball's radius and the bow of a fast flight; a
// way that the placement check has pushed a little closer than that is still open.
constexpr float clearOfWall = 0.6f;
constexpr float stillClearOfWall = 0.35f;
// A wall's glow shows this far beyond its edges: one taken away must stand at least this far above the view.
constexpr float wallGlow = 2.5f;
// A slingshot this far from a laser's line is clear of the laser's area (its checker's half height and the area's).
constexpr float laserLineClearance = 1.15f;

// Does the straight line from a to b pass through the box? The line is cut to the box's heights first.
bool crosses(Vec2 a, Vec2 b, const Rect& box) {
    if (b.y == a.y) return false;
    const float t0 = std::clamp((box.min.y - a.y) / (b.y - a.y), 0.0f, 1.0f);
    const float t1 = std::clamp((box.max.y - a.y) / (b.y - a.y), 0.0f, 1.0f);
    const float x0 = a.x + (b.x - a.x) * t0, x1 = a.x + (b.x - a.x) * t1;
    return std::max(x0, x1) > box.min.x && std::min(x0, x1) < box.max.x;
}

// A started static wall's solid, grown on every side, if it is still there.
std::optional<Rect> wallBounds(const Scene& scene, std::uint64_t id, float grow, const WallScript** script = nullptr) {
    const GameObject* wall = scene.resolve(id);
    const WallScript* ws = wall ? wall->get<WallScript>() : nullptr;
    const BoxShape* solid = wall ? wall->get<BoxShape>() : nullptr;
    if (!ws || !ws->hasStarted() || !solid || !solid->enabled()) return std::nullopt;
    if (script) *script = ws;
    Rect b = solid->worldBounds();
    b.min -= Vec2{grow, grow};
    b.max += Vec2{grow, grow};
    return b;
}

// Whether a wall roll's outcome is a hazard that spans the view.
bool spansTheView(int wallOutcome) {
    int k = wallOutcome - static_cast<int>(CourseGenerator::kOwnWalls);
    if (k < 0) return false;
    for (const HazardChance& h : kHazardChances)
        if (h.chain == CourseChain::Wall && k-- == 0) return h.offSlingshotLine;
    return false;
}

}  // namespace

int CourseGenerator::stepOutcome(int r, int level) const {
    // The slingshot has no threshold of its own: it stands wherever no hazard takes its place.
    const int hazard = firstAbove(r, level, {}, CourseChain::Step);
    return hazard == nothing ? slingshotStep : slingshotStep + 1 + hazard;
}

int CourseGenerator::powerupOutcome(int r, int level) const {
    return firstAbove(r, level, powerUpChances, CourseChain::Item);
}

int CourseGenerator::coinOutcome(int r, int level) const {
    return firstAbove(r, level, {&coin1Probs, &coin2Probs, &coin3Probs});
}

int CourseGenerator::wallOutcome(int r, int level) const {
    return firstAbove(r, level, {&plainWallBelow_, &wallBounceProbs}, CourseChain::Wall);
}

int CourseGenerator::movingWallOutcome(int r, int level) const {
    return firstAbove(r, level, {&MovingWallProbs, &MovingBounceWallProbs});
}

const GameObject* CourseGenerator::hazardTemplate(std::string_view name) const {
    for (std::size_t i = 0; i < kHazardChances.size() && i < wiring.hazards.size(); ++i)
        if (kHazardChances[i].name == name) return wiring.hazards[i];
    return nullptr;
}

GameObject* CourseGenerator::templateOf(std::optional<CourseChain> chain, const std::vector<GameObject*>& own,
                                        std::size_t ownOutcomes, int outcome) const {
    if (outcome < 0) return nullptr;
    if (static_cast<std::size_t>(outcome) < ownOutcomes)
        return static_cast<std::size_t>(outcome) < own.size() ? own[static_cast<std::size_t>(outcome)] : nullptr;
    int k = outcome - static_cast<int>(ownOutcomes);
    for (std::size_t i = 0; i < kHazardChances.size(); ++i) {
        if (kHazardChances[i].chain != chain) continue;
        if (k-- == 0) return i < wiring.hazards.size() ? wiring.hazards[i] : nullptr;
    }
    return nullptr;
}

int CourseGenerator::roll(Random& random) {
    return random.rangeInt(0, rollLimit);
}

void CourseGenerator::advanceStep(Random& random) {
    // Rising from the newest slingshot, not from a blocker after it: so the slingshot after a blocker is no
    // further up than a full pull reaches and the view shows (a blocker's step and the next could otherwise
    // stand 12 units apart).
    positionTracker_ = slingshotAt_.y + random.rangeFloat(stepGapMin, stepGapMax);
    const float x = random.rangeFloat(stepSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                      runState(scene()).camera().cameraWidth / 2.0f - stepSideMargin);
    positionTracker_ = offLaserLines(positionTracker_);
    nextPos_ = {inSightOfSlingshotBelow(x, random), positionTracker_};
}

float CourseGenerator::offLaserLines(float y) {
    // A slingshot on a laser's line would be stepped off it by its placement check, and upward when dead on: a
    // step that could carry it out of reach. It is placed just beside the line instead, within a step's rise.
    std::vector<float> lines;
    std::erase_if(lasersAbove_, [&](std::uint64_t id) {
        const GameObject* laser = scene().resolve(id);
        if (!laser) return true;
        lines.push_back(laser->position().y);
        return false;
    });
    std::sort(lines.begin(), lines.end());
    for (float line : lines) {
        if (std::abs(y - line) >= laserLineClearance) continue;
        // Above the line, unless that is further than a step's rise (a laser over a blocker): then below it.
        if (line + laserLineClearance <= slingshotAt_.y + stepGapMax)
            y = line + laserLineClearance;
        else if (line - laserLineClearance >= slingshotAt_.y + stepGapMin)
            y = line - laserLineClearance;
    }
    return y;
}

float CourseGenerator::inSightOfSlingshotBelow(float x, Random& random) {
    // Where the slingshot may stand: where the straight line from the slingshot below passes clear of every
    // static wall between the two. A flight bows above that line, so a shot from under a wall gets out past
    // its tip and a shot from beside it rises over it; a slingshot that no such line reaches, no flight reaches.
    const float half = runState(scene()).camera().cameraWidth / 2.0f;
    float lo = stepSideMargin - half, hi = half - stepSideMargin;
    const GameObject* below = scene().resolve(slingshotId_);
    const Vec2 from = below ? below->position().xy() : slingshotAt_;
    const float rise = positionTracker_ - from.y;
    struct Wall {
        std::uint64_t id;
        int direction;
        Rect bounds;  // grown by the clearance
    };
    std::vector<Wall> between;
    for (std::uint64_t id : wallsAbove_) {
        const WallScript* script = nullptr;
        const std::optional<Rect> b = wallBounds(scene(), id, clearOfWall, &script);
        // Walls beside the slingshot or above it are the placement check's, or the next slingshot's.
        if (b && b->max.y < positionTracker_) between.push_back({id, script->facing(), *b});
    }
    std::sort(between.begin(), between.end(), [](const Wall& a, const Wall& b) { return a.bounds.min.y < b.bounds.min.y; });
    for (const Wall& w : between) {
        // The line's x at a height is from.x + (x - from.x) * f, f the share of the rise. The face it must pass
        // is the underside when the slingshot below is under the wall, the top when it is beside it.
        const float tip = w.direction > 0 ? w.bounds.max.x : w.bounds.min.x;
        const bool fromUnder = w.direction > 0 ? from.x < tip : from.x > tip;
        const float f = ((fromUnder ? w.bounds.min.y : w.bounds.max.y) - from.y) / rise;
        const float limit = f > 0.0f ? from.x + (tip - from.x) / f : (w.direction > 0 ? hi : lo) + w.direction;
        const float newLo = w.direction > 0 ? std::max(lo, limit) : lo;
        const float newHi = w.direction > 0 ? hi : std::min(hi, limit);
        if (newLo > newHi) {
            // A wall that leaves no way up (low over the slingshot below, or across from a wall on the other
            // side) is taken away; it stands far above the view, where nobody has seen it yet.
            if (GameObject* wall = scene().resolve(w.id)) scene().destroy(*wall);
            continue;
        }
        lo = newLo;
        hi = newHi;
    }
    return x >= lo && x <= hi ? x : random.rangeFloat(lo, hi);
}

Vec3 CourseGenerator::itemPlacement(Random& random) const {
    const float x = random.rangeFloat(itemSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                      runState(scene()).camera().cameraWidth / 2.0f - itemSideMargin);
    const float y = random.rangeFloat(positionTracker_, positionTracker_ + itemRise);
    return {x, y, 0.0f};
}

Random& CourseGenerator::dice(DailyDice::Part part) {
    DailyDice& day = runState(scene()).daily().course;
    return day.day() != 0 ? day.beginPart(dailyStep_, part) : scene().random();
}

GameObject& CourseGenerator::laid(GameObject& object) {
    runState(scene()).daily().course.lay(object.id());
    return object;
}

void CourseGenerator::awake() {
    // The starting slingshot, then three more, before the first frame.
    runState(scene()).daily().course.beginStep();
    Random& random = dice(DailyDice::Layout);
    if (wiring.Slingshot) laid(scene().spawn(*wiring.Slingshot, Vec3{0.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        const float gap =
            placedOne_ ? random.rangeFloat(initialGapMin, initialGapMax) : random.rangeFloat(firstGapMin, firstGapMax);
        placedOne_ = true;
        positionTracker_ = nextPos_.y + gap;
        const float x = random.rangeFloat(initialSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                          runState(scene()).camera().cameraWidth / 2.0f - initialSideMargin);
        nextPos_ = {x, positionTracker_};
        if (wiring.Slingshot) slingshotId_ = laid(scene().spawn(*wiring.Slingshot, Vec3{x, positionTracker_, 0.0f})).id();
    }
    slingshotAt_ = nextPos_;
    runState(scene()).daily().course.endPart();
}

void CourseGenerator::start() {
    spawnWall();
    runState(scene()).daily().course.endPart();
    laidAtFrame_ = scene().time().frameCount;
}

void CourseGenerator::update() {
    // The followed height, not the shaken one: the shake is a look and must not decide when a step is made.
    const CameraMover* mover = object().get<CameraMover>();
    const float cameraY = mover ? mover->followedPosition().y : object().position().y;
    // One step per tick: when the camera has run far ahead the course catches up a step a frame. A day's course
    // lays a step only once what the last one laid has started (the frame after it) and so drawn its own dice.
    const bool lastHasStarted =
        runState(scene()).daily().day() == 0 || scene().time().frameCount >= laidAtFrame_ + dailyStepFrames;
    if (cameraY > positionTracker_ - lookAhead && lastHasStarted) courseStep();
    keepWaysOpen(cameraY + runState(scene()).camera().cameraHeight / 2.0f);
}

void CourseGenerator::courseStep() {
    ++dailyStep_;
    runState(scene()).daily().course.beginStep();
    advanceStep(dice(DailyDice::Place));
    Spawn();
    SpawnPowerup();
    SpawnCoin();
    spawnWall();
    spawnMovingWall();
    runState(scene()).daily().course.endPart();
    laidAtFrame_ = scene().time().frameCount;
}

GameObject* CourseGenerator::spawnAt(GameObject* tmpl, Vec3 where) {
    return tmpl ? &laid(scene().spawn(*tmpl, where)) : nullptr;
}

void CourseGenerator::Spawn() {
    const int outcome = stepOutcome(roll(dice(DailyDice::Step)), runState(scene()).gameUI().levelIndex());
    GameObject* step = spawnAt(templateOf(CourseChain::Step, {wiring.Slingshot}, 1, outcome), Vec3{nextPos_, 0.0f});
    // A hazard in the slingshot's place takes none of its height.
    if (outcome != slingshotStep) return;
    // The walls this slingshot stands over lie on its way up from the one below; those beside or above it wait
    // for the next one.
    Way way{slingshotId_, step ? step->id() : 0, {}};
    std::erase_if(wallsAbove_, [&](std::uint64_t id) {
        const GameObject* wall = scene().resolve(id);
        const BoxShape* solid = wall ? wall->get<BoxShape>() : nullptr;
        if (solid && solid->worldBounds().max.y < nextPos_.y) way.walls.push_back(id);
        return !solid || solid->worldBounds().max.y < nextPos_.y;
    });
    if (!way.walls.empty()) ways_.push_back(std::move(way));
    std::erase_if(lasersAbove_, [&](std::uint64_t id) {
        const GameObject* laser = scene().resolve(id);
        return !laser || laser->position().y < nextPos_.y;
    });
    slingshotAt_ = nextPos_;
    slingshotId_ = way.above;
}

void CourseGenerator::keepWaysOpen(float viewTop) {
    // A slingshot placed in sight of the one below can be pushed out of it afterwards, off a wall beside it. Until
    // the way comes into view, a wall that closes it is taken away, while nobody has seen the wall yet.
    std::erase_if(ways_, [&](const Way& way) {
        const GameObject* below = scene().resolve(way.below);
        const GameObject* above = scene().resolve(way.above);
        if (!below || !above || above->position().y < viewTop) return true;
        // A sliding slingshot's way opens and closes as it goes: the player waits for it.
        for (const GameObject* s : {below, above})
            if (const ObjectSpawner* sp = s->get<ObjectSpawner>(); sp && sp->moving()) return false;
        for (std::uint64_t id : way.walls) {
            const std::optional<Rect> b = wallBounds(scene(), id, stillClearOfWall);
            if (b && b->min.y > viewTop + wallGlow && crosses(below->position().xy(), above->position().xy(), *b))
                if (GameObject* wall = scene().resolve(id)) scene().destroy(*wall);
        }
        return false;
    });
}

void CourseGenerator::SpawnPowerup() {
    Random& random = dice(DailyDice::PowerUp);
    const int outcome = powerupOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing)
        spawnAt(templateOf(CourseChain::Item, wiring.Powerups, kPowerUpCount, outcome), itemPlacement(random));
}

void CourseGenerator::SpawnCoin() {
    Random& random = dice(DailyDice::Gem);
    const int outcome = coinOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing) spawnAt(templateOf(std::nullopt, wiring.Coins, coinOutcomes.size(), outcome), itemPlacement(random));
}

void CourseGenerator::spawnWall() {
    Random& random = dice(DailyDice::Wall);
    const int outcome = wallOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome == nothing) return;
    Vec3 at = itemPlacement(random);
    // Nor is a laser (a hazard that spans the view) spawned on the line of the slingshot it stands over: that
    // slingshot would be stepped off the line, down and away from the next one.
    if (spansTheView(outcome) && at.y < nextPos_.y + laserLineClearance) at.y = nextPos_.y + laserLineClearance;
    GameObject* wall = spawnAt(templateOf(CourseChain::Wall, wiring.Walls, kOwnWalls, outcome), at);
    if (wall && wall->get<WallScript>()) wallsAbove_.push_back(wall->id());
    if (wall && spansTheView(outcome)) lasersAbove_.push_back(wall->id());
}

void CourseGenerator::spawnMovingWall() {
    Random& random = dice(DailyDice::MovingWall);
    const int outcome = movingWallOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing)
        spawnAt(templateOf(std::nullopt, wiring.MovingWalls, movingWallOutcomes.size(), outcome), itemPlacement(random));
}

}  // namespace lv
