// The real ball and screens with the run already going: the ball parked out of harm's way, the in-game screen
// shown, the aimer granted at the start ended, so each test sets the power-ups and stocks it is about.
#pragma once
#include "platform/Widgets.h"
#include "run/BallWorld.h"
#include "shared/PrefKeys.h"

namespace lv::test {

struct ScreenWorld : BallWorld {
    explicit ScreenWorld(std::uint64_t seed = 1) : BallWorld({}, seed) {
        w.frames(1);
        parkBall({0.0f, 0.0f});
        ballObject().get<SpringJoint>()->setEnabled(false);  // as after a launch
        powerUps().end(PowerUp::Aim);
        ball().waiveStartAimer();  // nor granted at the first grab
        parts.gameCanvas->setActive(true);
        s().audio().clearPlayLog();
    }
    // Stops the run as a death does.
    void die() {
        ball().StopGame();
        w.state().ball(KeysForTools::ball()).dead = true;
        w.frames(1);
    }
    bool gone(std::uint64_t id) { return s().resolve(id) == nullptr; }
};

}  // namespace lv::test
