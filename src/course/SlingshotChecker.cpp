// The course slingshot's placement check.
#include "course/SlingshotChecker.h"

#include "course/ObjectSpawner.h"
#include "course/WallScript.h"
#include "hazards/LaserScript.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"
#include "shared/DailyCourse.h"
#include "shared/RunState.h"
#include "shared/Tags.h"

namespace lv {

GameObject* SlingshotChecker::slingshot() const {
    return object().parent();
}

void SlingshotChecker::start() {
    GameObject* root = slingshot();
    spawner_ = root ? root->get<ObjectSpawner>() : nullptr;
    checkWired(spawner_, "SlingshotChecker", "the slingshot's ObjectSpawner", scene().log());
}

void SlingshotChecker::update() {
    GameObject* root = slingshot();
    if (!root) return;
    const float w = runState(scene()).camera().cameraWidth;
    // Before the camera has measured the view there are no edges to keep to.
    if (w <= 0.0f) return;
    // With a view 6 wide, an x above 2.5 goes back to 2 and an x below -2.5 to -2. The rest lies
    // further in than the limit, so a corrected slingshot is not caught again on the next frame.
    // Both corrections also set z to 0.
    Vec3 p = root->position();
    if (p.x > w / 2.0f - edgeLimit) root->setPosition(Vec3{w / 2.0f - edgeRest, p.y, 0.0f});
    // Read again because the line above may have moved the slingshot.
    p = root->position();
    if (p.x < edgeLimit - w / 2.0f) root->setPosition(Vec3{edgeRest - w / 2.0f, p.y, 0.0f});
}

void SlingshotChecker::onTriggerEnter(Shape& other) {
    contact(other, Event::Begins);
}

void SlingshotChecker::onTriggerStay(Shape& other) {
    contact(other, Event::Stays);
}

// Both trigger events end up here. The area's tag tells wall from laser, and the script above it
// gives the facing; without that script or a spawner nothing happens. A moving slingshot takes the
// first branch and returns, a fixed one goes on to the pushes.
void SlingshotChecker::contact(Shape& other, Event event) {
    const GameObject& area = other.object();
    const bool wallArea = area.compareTag(tags::Checker) || area.compareTag(tags::Checker2);
    const bool laserArea = area.compareTag(tags::Checker3);
    if (!(wallArea || laserArea) || !spawner_) return;
    const bool outer = area.compareTag(tags::Checker2);
    int facing = 0;
    if (wallArea) {
        const WallScript* wall = area.getInParent<WallScript>();
        if (!wall) return;
        facing = wall->facing();
    } else {
        const LaserScript* laser = area.getInParent<LaserScript>();
        if (!laser) return;
        facing = laser->facing();
    }

    // Fixed or moving is read anew at every contact: a moving slingshot that has caught the ball follows the
    // fixed rules from then on.
    if (spawner_->moving()) {
        // Contacts that begin during the half-second delay do not turn the slingshot again, so two
        // areas met together cannot flip it back and forth.
        if (event == Event::Begins && !delay_) {
            spawner_->headAway(facing);
            startRoutine(MoveDelay());
            if (wallArea && !checkedBig_) {
                startRoutine(BigWallCheck());
                checkedBig_ = true;
            }
        } else if (event == Event::Stays && wallArea && !delay_ && canDestroy_) {
            // Once set, canDestroy_ stays set, so from then on any wall still touched after the
            // turn delay goes.
            destroyWall(other);
        }
        if (laserArea) leaveLaserLine(other);
        return;
    }

    // Starts the pushing period once, at the first wall or laser contact; later contacts neither
    // restart nor extend it.
    auto firstContact = [this] {
        if (!checkWallsStart_) return;
        startRoutine(WallCheck());
        checkWallsStart_ = false;
    };
    if (event == Event::Begins) {
        if (laserArea) {
            // After the pushing period a new laser contact gives no sideways push, though the step
            // off the line below still happens.
            if (checkWallsStart_ || checkWalls_) push(laserPush, facing);
            firstContact();
        } else if (checkWalls_) {
            push(outer ? firstOuterPush : firstPush, facing);
            firstContact();
        }
    } else if (laserArea) {
        // Lasers keep pushing after the pushing period, since only walls are ever destroyed.
        push(laserPush, facing);
    } else if (checkWalls_) {
        push(outer ? outerPush : contactDice(scene(), slingshot() ? *slingshot() : object()).rangeFloat(minWallPush, maxWallPush),
             facing);
    } else {
        // The pushes had their second and the wall still overlaps, so it gives way.
        destroyWall(other);
    }
    if (laserArea) leaveLaserLine(other);
}

// A wall on the left faces +1 and pushes right: an amount of 0.5 takes x from -2 to -1.5.
void SlingshotChecker::push(float amount, int facing) {
    GameObject* root = slingshot();
    if (!root) return;
    Vec3 p = root->position();
    p.x += amount * static_cast<float>(facing);
    root->setPosition(p);
}

void SlingshotChecker::leaveLaserLine(const Shape& area) {
    GameObject* root = slingshot();
    if (!root) return;
    // The line runs through the laser's area at its centre height; step away from it, upward from dead on, and on
    // the same way past any other laser met on the way.
    const float line = area.worldCentre().y;
    Vec3 p = root->position();
    // The sense is chosen once and kept. From y 4 on a line at 4 it becomes +1 and y goes to 4.5;
    // a second laser at 5 would otherwise send it back down.
    if (lineSense_ == 0) lineSense_ = p.y >= line ? 1 : -1;
    p.y += static_cast<float>(lineSense_) * laserLineStep;
    root->setPosition(p);
}

// The area is a child of the wall, so its parent is what goes; an area with no parent is left
// alone.
void SlingshotChecker::destroyWall(const Shape& area) {
    if (GameObject* wall = area.object().parent()) scene().destroy(*wall);
}

Routine SlingshotChecker::WallCheck() {
    co_await waitSeconds(pushingSeconds);
    checkWalls_ = false;
}

Routine SlingshotChecker::BigWallCheck() {
    co_await waitSeconds(movingWallSeconds);
    canDestroy_ = true;
}

Routine SlingshotChecker::MoveDelay() {
    delay_ = true;
    co_await waitSeconds(turnDelaySeconds);
    delay_ = false;
}

}  // namespace lv
