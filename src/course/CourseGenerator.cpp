// The course generator: what each roll selects at each level, the dice of a course step, and the course it
// lays out at the start of a run and a step at a time ahead of the camera.
#include "course/CourseGenerator.h"

#include <initializer_list>

#include "course/CameraMover.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

namespace {

// The first table of the chain whose entry at `level` is above the roll; a later table whose threshold is
// not above an earlier one can never be reached.
int firstAbove(int r, int level, std::initializer_list<const CourseGenerator::Table*> chain) {
    int i = 0;
    for (const CourseGenerator::Table* t : chain) {
        if ((*t)[static_cast<std::size_t>(level)] > r) return i;
        ++i;
    }
    return CourseGenerator::nothing;
}

// The first course steps stand a little closer together than the rest.
constexpr float firstGapMin = 2.5f, firstGapMax = 4.0f;
constexpr float initialGapMin = 4.0f, initialGapMax = 5.5f;
constexpr float stepGapMin = 3.0f, stepGapMax = 6.0f;
// How far from the side edges slingshots and items may stand.
constexpr float initialSideMargin = 0.5f;
constexpr float stepSideMargin = 0.7f;
constexpr float itemSideMargin = 0.5f;
constexpr float itemRise = 3.0f;  // items stand up to this far above the newest step

}  // namespace

int CourseGenerator::stepOutcome(int r) const {
    return r <= blockerRoll ? blockerStep : slingshotStep;
}

int CourseGenerator::powerupOutcome(int r, int level) const {
    return firstAbove(r, level, {&MagnetProbs, &ShieldProbs, &GravityProbs, &SafeProbs, &DoubleProbs, &AimProbs, &SpikeProbs});
}

int CourseGenerator::coinOutcome(int r, int level) const {
    return firstAbove(r, level, {&coin1Probs, &coin2Probs, &coin3Probs});
}

int CourseGenerator::wallOutcome(int r, int level) const {
    return firstAbove(r, level, {&wallProbs, &wallBounceProbs, &laserProbs});
}

int CourseGenerator::movingWallOutcome(int r, int level) const {
    return firstAbove(r, level, {&MovingWallProbs, &MovingBounceWallProbs});
}

int CourseGenerator::roll(Random& random) {
    return random.rangeInt(0, rollLimit);
}

void CourseGenerator::advanceStep(Random& random) {
    positionTracker = nextPos.y + random.rangeFloat(stepGapMin, stepGapMax);
    const float x = random.rangeFloat(stepSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                      runState(scene()).camera().cameraWidth / 2.0f - stepSideMargin);
    nextPos = {x, positionTracker};
}

Vec3 CourseGenerator::itemPlacement(Random& random) const {
    const float x = random.rangeFloat(itemSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                      runState(scene()).camera().cameraWidth / 2.0f - itemSideMargin);
    const float y = random.rangeFloat(positionTracker, positionTracker + itemRise);
    return {x, y, 0.0f};
}

void CourseGenerator::awake() {
    // The starting slingshot, then three more, before the first frame.
    if (Slingshot) scene().spawn(*Slingshot, Vec3{0.0f, 0.0f, 0.0f});
    Random& random = scene().random();
    for (int i = 0; i < 3; ++i) {
        const float gap =
            placedOne ? random.rangeFloat(initialGapMin, initialGapMax) : random.rangeFloat(firstGapMin, firstGapMax);
        placedOne = true;
        positionTracker = nextPos.y + gap;
        const float x = random.rangeFloat(initialSideMargin - runState(scene()).camera().cameraWidth / 2.0f,
                                          runState(scene()).camera().cameraWidth / 2.0f - initialSideMargin);
        nextPos = {x, positionTracker};
        if (Slingshot) scene().spawn(*Slingshot, Vec3{x, positionTracker, 0.0f});
    }
}

void CourseGenerator::start() {
    spawnWall();
}

void CourseGenerator::update() {
    // The followed height, not the shaken one: the shake is a look and must not decide when a step is made.
    const CameraMover* mover = object().get<CameraMover>();
    const float cameraY = mover ? mover->followedPosition().y : object().position().y;
    // One step per tick: when the camera has run far ahead the course catches up a step a frame.
    if (cameraY > positionTracker - lookAhead) courseStep();
}

void CourseGenerator::courseStep() {
    advanceStep(scene().random());
    Spawn();
    SpawnPowerup();
    SpawnCoin();
    spawnWall();
    spawnMovingWall();
}

void CourseGenerator::spawnAt(const std::vector<GameObject*>& templates, int outcome, Vec3 where) {
    if (outcome < 0 || static_cast<std::size_t>(outcome) >= templates.size() || !templates[outcome]) return;
    scene().spawn(*templates[outcome], where);
}

void CourseGenerator::Spawn() {
    const int outcome = stepOutcome(roll(scene().random()));
    GameObject* tmpl = outcome == blockerStep ? Blocker : Slingshot;
    if (tmpl) scene().spawn(*tmpl, Vec3{nextPos, 0.0f});
}

void CourseGenerator::SpawnPowerup() {
    Random& random = scene().random();
    const int outcome = powerupOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing) spawnAt(Powerups, outcome, itemPlacement(random));
}

void CourseGenerator::SpawnCoin() {
    Random& random = scene().random();
    const int outcome = coinOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing) spawnAt(Coins, outcome, itemPlacement(random));
}

void CourseGenerator::spawnWall() {
    Random& random = scene().random();
    const int outcome = wallOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing) spawnAt(Walls, outcome, itemPlacement(random));
}

void CourseGenerator::spawnMovingWall() {
    Random& random = scene().random();
    const int outcome = movingWallOutcome(roll(random), runState(scene()).gameUI().levelIndex());
    if (outcome != nothing) spawnAt(MovingWalls, outcome, itemPlacement(random));
}

}  // namespace lv
