// The clocks: game time (scaled), unscaled frame time, the fixed physics step and real time since start-up.
#pragma once
#include <cstdint>
#include <functional>

namespace lv {

constexpr float kPhysicsStep = 0.02f;
constexpr int kMaxPhysicsStepsPerFrame = 5;

struct Time {
    float deltaTime = 0.0f;  // scaled; the physics step inside physics ticks
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kPhysicsStep;
    double time = 0.0;  // scaled game time since the scene loaded
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;  // 0 while the game is paused
    // The player's game speed (1, 0.85 or 0.7): the whole world runs slower, physics and timers alike.
    float gameSpeed = 1.0f;
    // What turns frame time into game time.
    float scale() const { return timeScale * gameSpeed; }
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// The UTC wall clock: seconds since 1970-01-01 00:00 UTC. Replaceable for tests.
struct UtcClock {
    std::function<std::int64_t()> now;
    UtcClock();
};

}  // namespace lv
