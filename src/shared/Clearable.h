// What the clearings of the way around the ball take: a continue's, around the point the run restarts from, and the
// safety net's catch, around the net. An object that can be cleared says how through one component that is also a
// Clearable (a spike's touch, an orbiting arm, a bomb slingshot, a laser, a wall); the clearings ask it and know no
// hazard by name. An object without one is never cleared.
#pragma once

namespace lv {

enum class Clearing { Continue, Net };

// Which of a clearing's reaches takes the object. Each clearing has its own figures for them (RestartClearing,
// SafetyNetScript).
enum class ClearReach {
    Never,     // this clearing leaves it
    Hazard,    // its distance from the point is within the clearing's reach for hazards
    Wall,      // its distance is within the clearing's reach for walls
    Crossing,  // it spans the view: its height is within the clearing's reach across
    ArmsPass,  // it turns its children about itself: the nearest they pass is within the reach for hazards
};

struct ClearRule {
    ClearReach reach = ClearReach::Never;
    bool evenAsChild = false;  // taken wherever it hangs; otherwise only an object at the root is
};

class Clearable {
public:
    virtual ClearRule clearedBy(Clearing clearing) const = 0;
    // Taken away: gone at the end of the frame, or as its own end goes (a wall bursts).
    virtual void clearAway() = 0;

protected:
    ~Clearable() = default;
};

}  // namespace lv
