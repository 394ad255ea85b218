// The autoplayer: a player that acts only through touches, as a finger would. It reads the scene as a player
// reads the screen (the ball, the slingshot holding it, what lies above), chooses a pull in its head, and makes
// it with a finger: down, move, up.
#pragma once
#include <cstdint>

#include "app/InputSource.h"
#include "app/LaserWatch.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace lv {

class Body;
class Scene;
class SlingshotScript;

// The course slingshot whose spring holds the ball, if any.
SlingshotScript* holderOf(Scene& scene, const Body* ballBody);

// Plays as a finger would. It moves the finger only in frames in which the physics ticks, where the slingshots
// read it, and places it for the camera as those ticks will have moved it.
class Autoplayer final : public InputSource {
public:
    FrameInput next(Scene& scene, double elapsed) override;

private:
    enum class Phase { Idle, Dragging, Settling, Released, Ending };
    enum class Holder { None, Start, Course };

    void reset();
    void act(Scene& scene);
    void press(Vec2 px);
    void moveTo(Vec2 px);
    void endRun(Scene& scene, int ticks);
    // While a full-screen ad covers the game the finger is the ad's: it closes the ad by its close button.
    bool closeAd(Scene& scene, double elapsed);

    static constexpr int kDragFrames = 4;
    static constexpr float kWaitSeconds = 3.0f;
    static constexpr long kLookAgainFrames = 8;
    static constexpr float kBombWaitSeconds = 2.4f;
    static constexpr long kStartWaitFrames = 20;
    static constexpr double kAdLookSeconds = 1.0;  // an interstitial is looked at this long before it is closed

    InputRecorder finger_;
    LaserWatch lasers_;
    std::uint64_t loadSeen_ = 0;
    Phase phase_ = Phase::Idle;
    Holder holder_ = Holder::None;
    std::uint64_t holderId_ = 0;
    std::uint64_t waitingFor_ = ~0ull;
    long waitedSince_ = 0;
    long nextLook_ = 0;
    long frame_ = 0;
    long released_ = 0;
    int step_ = 0;
    int settle_ = 0;
    Vec2 anchor_;
    Vec2 pull_;
    Vec2 pressAt_;
    Vec2 fingerAt_;  // where the finger is, on the screen
    double adSeenAt_ = -1.0;
};

}  // namespace lv
