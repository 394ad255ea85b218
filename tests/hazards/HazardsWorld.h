// What the hazard tests share: the whole game scene
// with the course's own laser and blocker templates at hand.
#pragma once
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "course/CameraMover.h"
#include "course/CourseGenerator.h"
#include "course/WallChecker.h"
#include "shared/KeysForTools.h"

namespace lv::test {

class HazardsTest : public ::testing::Test {};

// The real scene, one frame in: the menu shows and the ball hangs in the starting slingshot.
struct CourseSession {
    static constexpr float dt = 1.0f / 60.0f;
    GameSession session;

    explicit CourseSession(std::uint64_t seed = 7) : session(config(seed)) { frames(1); }

    static SessionConfig config(std::uint64_t seed) {
        SessionConfig c;
        c.inMemoryStore = true;
        c.seed = seed;
        return c;
    }
    Scene& s() { return session.scene(); }
    CameraMover& mover() { return *s().find<CameraMover>(); }
    CourseGenerator& course() { return *s().find<CourseGenerator>(); }
    GameObject& laserTemplate() { return *course().wiring.hazards.at(1); }
    GameObject& blockerTemplate() { return *course().wiring.hazards.at(0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session.frame(FrameInput{}, dt);
    }
};

}  // namespace lv::test
