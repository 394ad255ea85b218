// The camera: the view it publishes, the course it generates ahead of the ball, its follow and its shake.
#include "course/CameraMover.h"

#include <initializer_list>

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"

namespace lv {

namespace {

// The first table of the chain whose entry at `level` is above the roll; a later table whose threshold is
// not above an earlier one can never be reached.
int firstAbove(int r, int level, std::initializer_list<const CameraMover::Table*> chain) {
    int i = 0;
    for (const CameraMover::Table* t : chain) {
        if ((*t)[static_cast<std::size_t>(level)] > r) return i;
        ++i;
    }
    return CameraMover::nothing;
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
// The shake's reach: sideways (before `Intensity`) and up or down.
constexpr float shakeReachX = 1.0f, shakeReachY = 0.2f;

}  // namespace

int CameraMover::stepOutcome(int r) const {
    return r <= blockerRoll ? blockerStep : slingshotStep;
}

int CameraMover::powerupOutcome(int r, int level) const {
    return firstAbove(r, level, {&MagnetProbs, &ShieldProbs, &GravityProbs, &SafeProbs, &DoubleProbs, &AimProbs, &SpikeProbs});
}

int CameraMover::coinOutcome(int r, int level) const {
    return firstAbove(r, level, {&coin1Probs, &coin2Probs, &coin3Probs});
}

int CameraMover::wallOutcome(int r, int level) const {
    return firstAbove(r, level, {&wallProbs, &wallBounceProbs, &laserProbs});
}

int CameraMover::movingWallOutcome(int r, int level) const {
    return firstAbove(r, level, {&MovingWallProbs, &MovingBounceWallProbs});
}

int CameraMover::roll(Random& random) {
    return random.rangeInt(0, rollLimit);
}

void CameraMover::advanceStep(Random& random) {
    positionTracker = nextPos.y + random.rangeFloat(stepGapMin, stepGapMax);
    const float x = random.rangeFloat(stepSideMargin - classWide.camera.cameraWidth / 2.0f,
                                      classWide.camera.cameraWidth / 2.0f - stepSideMargin);
    nextPos = {x, positionTracker};
}

Vec3 CameraMover::itemPlacement(Random& random) const {
    const float x = random.rangeFloat(itemSideMargin - classWide.camera.cameraWidth / 2.0f,
                                      classWide.camera.cameraWidth / 2.0f - itemSideMargin);
    const float y = random.rangeFloat(positionTracker, positionTracker + itemRise);
    return {x, y, 0.0f};
}

void CameraMover::awake() {
    if (const Camera* cam = scene().mainCamera()) {
        classWide.camera.cameraHeight = 2.0f * cam->orthographicSize;
        const Vec2 screen = scene().input().screenSize();
        classWide.camera.cameraWidth = screen.y > 0.0f ? classWide.camera.cameraHeight * screen.x / screen.y : 0.0f;
    }
    if (Slingshot) scene().spawn(*Slingshot, Vec3{0.0f, 0.0f, 0.0f});
    classWide.camera.pos = Vec3{0.0f, 0.0f, -10.0f};
    Random& random = scene().random();
    for (int i = 0; i < 3; ++i) {
        const float gap =
            placedOne ? random.rangeFloat(initialGapMin, initialGapMax) : random.rangeFloat(firstGapMin, firstGapMax);
        placedOne = true;
        positionTracker = nextPos.y + gap;
        const float x = random.rangeFloat(initialSideMargin - classWide.camera.cameraWidth / 2.0f,
                                          classWide.camera.cameraWidth / 2.0f - initialSideMargin);
        nextPos = {x, positionTracker};
        if (Slingshot) scene().spawn(*Slingshot, Vec3{x, positionTracker, 0.0f});
    }
}

void CameraMover::start() {
    spawnWall();
}

void CameraMover::update() {
    const Vec3 here = object().position();
    classWide.camera.cameraPos = here.xy();
    if (classWide.camera.shake.take()) {
        initialPos = object().localPosition();
        if (duration > 0.0f) pendingShakeDuration += duration;
    }
    if (pendingShakeDuration > 0.0f && !isShaking) shakeRoutine_ = startRoutine(DoShake());
    // One step per tick: when the camera has run far ahead the course catches up a step a frame.
    if (object().position().y > positionTracker - lookAhead) courseStep();
}

void CameraMover::fixedUpdate() {
    const Vec3 desired = classWide.camera.pos + offset;
    const Vec3 current = object().position();
    object().setPosition(current + (desired - current) * smoothSpeed);
}

void CameraMover::Shake(float seconds) {
    if (seconds > 0.0f) pendingShakeDuration += seconds;
}

Routine CameraMover::DoShake() {
    isShaking = true;
    // Real time, so a slowed or paused game still shakes for as long.
    const double began = scene().time().realtimeSinceStartup;
    // The displacement is a look only; it draws from the effects generator so the course stays the same
    // whatever the frame rate.
    Random& fx = scene().fxRandom();
    while (scene().time().realtimeSinceStartup < began + pendingShakeDuration) {
        const float x = fx.rangeFloat(initialPos.x - shakeReachX, initialPos.x + shakeReachX) * Intensity;
        const float y = fx.rangeFloat(initialPos.y - shakeReachY, initialPos.y + shakeReachY);
        object().setLocalPosition(Vec3{x, y, initialPos.z});
        co_await nextFrame();
    }
    pendingShakeDuration = 0.0f;
    object().setLocalPosition(Vec3{0.0f, initialPos.y, initialPos.z});
    isShaking = false;
}

void CameraMover::courseStep() {
    advanceStep(scene().random());
    Spawn();
    SpawnPowerup();
    SpawnCoin();
    spawnWall();
    spawnMovingWall();
}

void CameraMover::spawnAt(const std::vector<GameObject*>& templates, int outcome, Vec3 where) {
    if (outcome < 0 || static_cast<std::size_t>(outcome) >= templates.size() || !templates[outcome]) return;
    scene().spawn(*templates[outcome], where);
}

void CameraMover::Spawn() {
    const int outcome = stepOutcome(roll(scene().random()));
    GameObject* tmpl = outcome == blockerStep ? Blocker : Slingshot;
    if (tmpl) scene().spawn(*tmpl, Vec3{nextPos, 0.0f});
}

void CameraMover::SpawnPowerup() {
    Random& random = scene().random();
    const int outcome = powerupOutcome(roll(random), classWide.gameUI.levelIndex());
    if (outcome != nothing) spawnAt(Powerups, outcome, itemPlacement(random));
}

void CameraMover::SpawnCoin() {
    Random& random = scene().random();
    const int outcome = coinOutcome(roll(random), classWide.gameUI.levelIndex());
    if (outcome != nothing) spawnAt(Coins, outcome, itemPlacement(random));
}

void CameraMover::spawnWall() {
    Random& random = scene().random();
    const int outcome = wallOutcome(roll(random), classWide.gameUI.levelIndex());
    if (outcome != nothing) spawnAt(Walls, outcome, itemPlacement(random));
}

void CameraMover::spawnMovingWall() {
    Random& random = scene().random();
    const int outcome = movingWallOutcome(roll(random), classWide.gameUI.levelIndex());
    if (outcome != nothing) spawnAt(MovingWalls, outcome, itemPlacement(random));
}

}  // namespace lv
