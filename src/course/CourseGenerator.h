// The course generator: the level tables, the five rolls and the dice of a course step, and the course it
// spawns a step at a time ahead of the camera it rides on.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hazards/HazardChances.h"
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
    struct Wiring {
        GameObject* Slingshot = nullptr;
        std::vector<GameObject*> Walls;        // plain wall, bouncy wall
        std::vector<GameObject*> MovingWalls;  // moving wall, bouncy moving wall
        std::vector<GameObject*> Powerups;     // the pick-ups by their outcomes in the power-up table
        std::vector<GameObject*> Coins;        // gems worth 1, 2 and 5
        std::vector<GameObject*> hazards;      // by the rows of the hazards' chances (hazards/HazardChances.h)

        template <class V>
        void visit(V& v) {
            v.may(Slingshot, "Slingshot");
            v.may(Walls, "Walls");
            v.may(MovingWalls, "MovingWalls");
            v.may(Powerups, "Powerups");
            v.may(Coins, "Coins");
            v.may(hazards, "hazards");
        }
    };
    Wiring wiring;

    // The template of a hazard by its name in the hazards' chances, or null.
    const GameObject* hazardTemplate(std::string_view name) const;

    // Height of the newest course step, and where the newest slingshot or blocker stands.
    float positionTracker() const { return positionTracker_; }
    Vec2 nextPos() const { return nextPos_; }
    bool placedOne() const { return placedOne_; }

    // Cumulative thresholds by level index: within a chain the first table whose entry is above the roll
    // selects its outcome; a roll above them all spawns nothing. The course's own come first in each chain, the
    // hazards' (hazards/HazardChances.h) after them; the power-ups' are their entries' chances (shared/PowerUp.h).
    using Table = std::array<int, 6>;
    static constexpr Table wallProbs{20, 25, 30, 30, 35, 35};
    static constexpr Table wallBounceProbs{40, 50, 60, 60, 70, 70};
    static constexpr Table MovingWallProbs{15, 20, 25, 30, 35, 40};
    static constexpr Table MovingBounceWallProbs{30, 40, 50, 60, 70, 80};
    static constexpr Table coin1Probs{30, 25, 15, 5, 0, 0};
    static constexpr Table coin2Probs{40, 40, 35, 25, 15, 5};
    static constexpr Table coin3Probs{0, 0, 40, 40, 40, 40};

    // For a test that needs a wall from every wall roll: every roll selects the plain wall.
    void everyWallRollIsPlainForTests() { plainWallBelow_.fill(rollLimit); }

    // A roll is an integer from 0 to 100, both included.
    static constexpr int rollLimit = 101;
    // A new course step is made while the camera is within this distance below the newest one.
    static constexpr float lookAhead = 15.0f;
    static constexpr int nothing = -1;
    // A day's course lays its next step no sooner than this many frames after the last.
    static constexpr std::uint64_t dailyStepFrames = 2;

    // What each outcome spawns, by the tag it carries (a hazard by its name in its chances): a chain's own
    // outcomes index its template array, the hazards' after them the hazards'.
    template <std::size_t N>
    using Names = std::array<std::string_view, N>;
    static constexpr std::size_t kStepOutcomes = 1 + hazardCount(CourseChain::Step);
    static constexpr std::size_t kItemOutcomes = kPowerUpCount + hazardCount(CourseChain::Item);
    static constexpr std::size_t kOwnWalls = 2;  // the plain and the bouncy wall
    static constexpr std::size_t kWallOutcomes = kOwnWalls + hazardCount(CourseChain::Wall);
    // The slingshot, then the hazards that stand in its place.
    static constexpr Names<kStepOutcomes> stepOutcomes = withHazards<1, kStepOutcomes>({tags::Slingshot}, CourseChain::Step);
    // The power-ups' pick-ups by their outcomes in the table, then the hazards in place of a power-up.
    static constexpr Names<kItemOutcomes> powerupOutcomes = [] {
        Names<kPowerUpCount> own{};
        for (const PowerUpDef& d : kPowerUps) own[static_cast<std::size_t>(d.courseOutcome)] = d.tag;
        return withHazards<kPowerUpCount, kItemOutcomes>(own, CourseChain::Item);
    }();
    static constexpr Names<3> coinOutcomes{tags::Coin1, tags::Coin2, tags::Coin3};
    static constexpr Names<kWallOutcomes> wallOutcomes =
        withHazards<kOwnWalls, kWallOutcomes>({tags::Wall, tags::WallBounce}, CourseChain::Wall);
    static constexpr Names<2> movingWallOutcomes{tags::RectangleWall, tags::RectangleWallBounce};
    static constexpr int slingshotStep = 0;

    // The selection of each chain for a roll r at level index L: an index into its outcomes, or `nothing` (never
    // for the step: the slingshot stands where no hazard does). They need no scene, so the course report selects with
    // the same code as play.
    int stepOutcome(int r, int level) const;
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
    // The template of a chain's outcome: its own, or a hazard's after them.
    GameObject* templateOf(std::optional<CourseChain> chain, const std::vector<GameObject*>& own, std::size_t ownOutcomes,
                           int outcome) const;
    GameObject* spawnAt(GameObject* tmpl, Vec3 where);

    float positionTracker_ = 0.0f;
    Vec2 nextPos_{0.0f, 0.0f};
    bool placedOne_ = false;
    Table plainWallBelow_ = wallProbs;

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
