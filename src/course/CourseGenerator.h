// The course generator: the level tables, the five rolls and the dice of a course step, and the course it
// spawns a step at a time ahead of the camera it rides on.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "shared/DailyCourse.h"
#include "shared/PowerUp.h"
#include "shared/Tags.h"

namespace lv {

class GameObject;
class Random;

// Sits on the main camera, after its CameraMover: the view it lays the course across is the one the camera
// measures in its creation step, and a new step is made when the camera's followed height nears the newest.
class CourseGenerator : public ComponentOf<CourseGenerator> {
public:
    // Settings: the templates the course is made of.
    GameObject* Slingshot = nullptr;
    GameObject* Blocker = nullptr;
    std::vector<GameObject*> Walls;        // plain wall, bouncy wall, laser
    std::vector<GameObject*> MovingWalls;  // moving wall, bouncy moving wall
    std::vector<GameObject*> Powerups;     // magnet, shield, gravity, safety net, double gems, aimer, free spike
    std::vector<GameObject*> Coins;        // gems worth 1, 2 and 5

    // Run-time state.
    float positionTracker = 0.0f;  // height of the newest course step
    Vec2 nextPos{0.0f, 0.0f};      // where the newest slingshot or blocker stands
    bool placedOne = false;

    // Cumulative thresholds by level index: within a chain the first table whose entry is above the roll
    // selects its outcome; a roll above them all spawns nothing.
    using Table = std::array<int, 6>;
    Table wallProbs{20, 25, 30, 30, 35, 35};
    Table wallBounceProbs{40, 50, 60, 60, 70, 70};
    Table laserProbs{45, 60, 75, 80, 100, 100};
    Table MovingWallProbs{15, 20, 25, 30, 35, 40};
    Table MovingBounceWallProbs{30, 40, 50, 60, 70, 80};
    Table MagnetProbs{5, 5, 10, 10, 15, 15};
    Table ShieldProbs{10, 10, 20, 20, 20, 20};
    Table GravityProbs{25, 25, 25, 25, 25, 25};
    Table SafeProbs{40, 40, 35, 35, 35, 35};
    Table DoubleProbs{45, 50, 50, 55, 60, 65};
    Table AimProbs{55, 60, 60, 65, 70, 70};
    Table SpikeProbs{60, 70, 75, 85, 95, 100};
    Table coin1Probs{30, 25, 15, 5, 0, 0};
    Table coin2Probs{40, 40, 35, 25, 15, 5};
    Table coin3Probs{0, 0, 40, 40, 40, 40};

    // A roll is an integer from 0 to 100, both included.
    static constexpr int rollLimit = 101;
    // A step roll of this or less puts a blocker where the slingshot would stand.
    static constexpr int blockerRoll = 4;
    // A new course step is made while the camera is within this distance below the newest one.
    static constexpr float lookAhead = 15.0f;
    static constexpr int nothing = -1;
    // A day's course lays its next step no sooner than this many frames after the last.
    static constexpr std::uint64_t dailyStepFrames = 2;

    // What each outcome spawns, by the tag it carries; a chain's outcome indexes its template array.
    static constexpr std::array<std::string_view, 2> stepOutcomes{tags::Slingshot, tags::Blocker};
    // The power-ups' pick-ups by their outcomes in the table, then a spike in place of a power-up.
    static constexpr std::array<std::string_view, kPowerUpCount + 1> powerupOutcomes = [] {
        std::array<std::string_view, kPowerUpCount + 1> out{};
        for (const PowerUpDef& d : kPowerUps) out[static_cast<std::size_t>(d.courseOutcome)] = d.tag;
        out[kPowerUpCount] = tags::Spike;
        return out;
    }();
    static constexpr std::array<std::string_view, 3> coinOutcomes{tags::Coin1, tags::Coin2, tags::Coin3};
    static constexpr std::array<std::string_view, 3> wallOutcomes{tags::Wall, tags::WallBounce, tags::Laser};
    static constexpr std::array<std::string_view, 2> movingWallOutcomes{tags::RectangleWall, tags::RectangleWallBounce};
    static constexpr int laserOutcome = 2;  // of the wall chain
    static constexpr int slingshotStep = 0;
    static constexpr int blockerStep = 1;

    // The selection of each chain for a roll r at level index L: an index into its template array, or
    // `nothing`. They need no scene, so the course report selects with the same code as play.
    int stepOutcome(int r) const;
    int powerupOutcome(int r, int level) const;
    int coinOutcome(int r, int level) const;
    int wallOutcome(int r, int level) const;
    int movingWallOutcome(int r, int level) const;
    static int roll(Random& random);

    void awake() override;
    void start() override;
    void update() override;

    // The five rolls of a course step.
    void Spawn();
    void SpawnPowerup();
    void SpawnCoin();
    void spawnWall();
    void spawnMovingWall();

private:
    // What a part of a step is drawn with: in a day's course the part's own dice, else the run's generator.
    Random& dice(DailyDice::Part part);
    // A spawn of the course: in a day's course it draws its own dice with the step.
    GameObject& laid(GameObject& object);
    int dailyStep_ = 0;
    std::uint64_t laidAtFrame_ = 0;

    // The dice of a course step besides the rolls: the next step's height and x, and an item's place.
    void advanceStep(Random& random);
    // The next slingshot's x, moved where the slingshot below can see it past the static walls between them
    // when the draw put it out of that sight; a wall that leaves no such place is taken away.
    float inSightOfSlingshotBelow(float x, Random& random);
    Vec3 itemPlacement(Random& random) const;
    void courseStep();
    GameObject* spawnAt(const std::vector<GameObject*>& templates, int outcome, Vec3 where);

    // The way up from one slingshot to the next. A blocker stands in a slingshot's place but takes none of its
    // height, and a static wall between two slingshots must leave a way round it: walls do not throw the ball
    // back, so a flight cannot get from under a wall to over it.
    Vec2 slingshotAt_;                       // the newest slingshot, where it was placed
    std::uint64_t slingshotId_ = 0;          // and the object, which the placement check may have moved since
    std::vector<std::uint64_t> wallsAbove_;  // static walls spawned since it, not yet under a slingshot
    struct Way {
        std::uint64_t below = 0, above = 0;  // two slingshots, one after the other
        std::vector<std::uint64_t> walls;    // the static walls between them
    };
    std::vector<Way> ways_;  // the ways up that are not in view yet
    void keepWaysOpen(float viewTop);
    std::vector<std::uint64_t> lasersAbove_;  // lasers spawned since the newest slingshot
    // The next step's height, moved off the line of a laser spawned since the newest slingshot.
    float offLaserLines(float y);
};

}  // namespace lv
