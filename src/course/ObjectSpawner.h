// What a course slingshot carries: one roll at its start makes it a bomb slingshot, a moving one, one with an
// orbiting spike or a plain one, with chances rising with the level; a moving one slides from side to side.
#pragma once
#include <array>
#include <string_view>

#include "platform/Component.h"

namespace lv {

class Body;
class GameObject;
class Random;

class ObjectSpawner : public ComponentOf<ObjectSpawner> {
public:
    enum class Kind { Bomb, Moving, OrbitingSpike, Plain };
    static constexpr std::array<std::string_view, 4> kindNames{"Bomb", "Moving", "OrbitingSpike", "Plain"};

    // What the template sets.
    struct Wiring {
        const GameObject* OrbitingSpike = nullptr;  // template: the spike arm that circles the slingshot
        const GameObject* bomb = nullptr;           // template: the bomb put on each arm
        GameObject* ArmLeft = nullptr;              // the tips of the slingshot's arms
        GameObject* ArmRight = nullptr;
        bool canMove = true;  // whether this slingshot may become a moving one
        bool active = true;   // false: the spawner does nothing at all

        template <class V>
        void visit(V& v) {
            v.may(OrbitingSpike, "OrbitingSpike");
            v.may(bomb, "bomb");
            v.may(ArmLeft, "ArmLeft");
            v.may(ArmRight, "ArmRight");
        }
    };
    Wiring wiring;

    // What the roll made of this slingshot, read by the course, its checker and the reports.
    std::uint64_t orbitingSpike() const { return spikePos_; }           // the orbiting spike spawned for it (an object id), or 0
    const std::array<GameObject*, 2>& bombs() const { return Flash_; }  // the bombs on the arms, children of the arms
    int roll() const { return spawnChoice_; }
    int level() const { return height_; }  // the level index the roll was tested at
    Kind made() const { return made_; }
    bool moving() const { return moving_; }
    int direction() const { return direction_; }  // +1 moving right, -1 moving left
    int speedFactor() const { return slingshotSpeed_; }
    // Slides at this speed factor this way, whatever its roll made: a slingshot a test sends where it wants.
    void slideForTests(int speed, int direction);

    // Cumulative thresholds by level index, tested in this order: bomb, moving (only if `canMove`), orbiting spike.
    using Table = std::array<int, 6>;
    static constexpr Table BombProbs{5, 5, 10, 10, 15, 15};
    static constexpr Table MovingProbs{10, 10, 20, 20, 30, 30};
    static constexpr Table SpikeProbs{15, 15, 30, 30, 45, 45};
    // The speed factor of the sideways motion is drawn from [min, max) by level index.
    static constexpr Table speedMin{20, 30, 30, 30, 30, 30};
    static constexpr Table speedMax{40, 45, 55, 65, 85, 101};

    // A roll is an integer from 0 to 100, both included.
    static constexpr int rollLimit = 101;
    // The orbiting spike stays where it was spawned this long before it rides with its slingshot.
    static constexpr float parentDelaySeconds = 1.0f;
    // A moving slingshot turns back once it is this close to a side edge of the view.
    static constexpr float sideLimit = 1.0f;

    // What a roll r makes of a slingshot at level index L. It needs no scene, so the course report runs
    // exactly what play runs.
    static Kind outcome(int r, int level, bool canMove);

    void start() override;
    void fixedUpdate() override;

    void AddBomb();
    void AddSpike();
    // Stops a moving slingshot where it is: the ball it has caught must not be carried off.
    void stop();
    // Turns a moving slingshot to head the way a wall or a laser faces, away from it.
    void headAway(int facing) { direction_ = facing; }

private:
    Routine ParentDelay();

    std::uint64_t spikePos_ = 0;
    std::array<GameObject*, 2> Flash_{};
    int spawnChoice_ = 0;
    Body* slingshotRb_ = nullptr;
    int direction_ = 0;
    int slingshotSpeed_ = 0;
    bool moving_ = false;
    int height_ = 0;
    Kind made_ = Kind::Plain;
};

}  // namespace lv
