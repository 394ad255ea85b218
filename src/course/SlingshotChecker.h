// Keeps a course slingshot clear of walls and lasers: its trigger, on a child of the slingshot, notices the
// walls' and lasers' checker areas and pushes the whole slingshot away from them; a second after the first
// such contact it destroys a wall that still overlaps it instead. A moving slingshot is turned away instead,
// and destroys a wall it keeps touching only from five seconds after its first wall contact. Every frame it
// keeps the slingshot inside the view's width.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;
class ObjectSpawner;
class Shape;

class SlingshotChecker : public ComponentOf<SlingshotChecker> {
public:
    bool checkingWalls() const { return checkWalls_; }  // contacts still push the slingshot; cleared a second after the first one
    bool beforeFirstContact() const { return checkWallsStart_; }  // no wall or laser contact has happened yet
    bool wallTimerStarted() const { return checkedBig_; }         // the moving slingshot's wall timer has been started

    static constexpr float pushingSeconds = 1.0f;
    static constexpr float movingWallSeconds = 5.0f;
    static constexpr float turnDelaySeconds = 0.5f;
    // A slingshot within `edgeLimit` of a side edge of the view is put back `edgeRest` from it.
    static constexpr float edgeLimit = 0.5f;
    static constexpr float edgeRest = 1.0f;
    // The push of each contact, in units times the wall's or laser's facing.
    static constexpr float firstPush = 0.5f;
    static constexpr float firstOuterPush = 0.2f;
    static constexpr float outerPush = 0.5f;
    static constexpr float laserPush = 0.5f;
    static constexpr float minWallPush = 0.5f, maxWallPush = 1.5f;
    // A laser's beam crosses the whole view, so no sideways push takes a slingshot off its line: a slingshot on
    // the line also steps this much up or down, away from it, at every contact with the laser's area. It keeps the
    // way it first stepped: between two lasers close together, each stepping it away from its own line would hold
    // it on both.
    static constexpr float laserLineStep = 0.5f;

    void start() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    void onTriggerStay(Shape& other) override;

    // Why the tests can read it: the slingshot this checker moves.
    GameObject* slingshot() const;

private:
    enum class Event { Begins, Stays };
    void contact(Shape& other, Event event);
    void push(float amount, int facing);
    void leaveLaserLine(const Shape& area);
    void destroyWall(const Shape& area);

    Routine WallCheck();
    Routine BigWallCheck();
    Routine MoveDelay();

    ObjectSpawner* spawner_ = nullptr;
    int lineSense_ = 0;
    bool checkWalls_ = true;
    bool checkWallsStart_ = true;
    bool delay_ = false;       // a moving slingshot has just been turned
    bool canDestroy_ = false;  // a moving slingshot may destroy a wall it keeps touching
    bool checkedBig_ = false;  // +1 up, -1 down: the way it first stepped off a laser's line; 0 before
};

}  // namespace lv
