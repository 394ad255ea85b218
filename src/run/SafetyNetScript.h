// The safety net: a catching bar that follows the ball sideways just above the bottom edge of the view, fades
// out unless the ball falls into it, and clears the hazards and walls around it when it catches the ball.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "shared/MetByBall.h"
#include "shared/PowerUp.h"

namespace lv {

class Animator;
class GameObject;

class SafetyNetScript : public ComponentOf<SafetyNetScript>, public MetByBall {
public:
    // The net keeps this far above the bottom edge, and drops to the edge itself under a ball lower than that.
    static constexpr float heightAboveBottom = 1.35f;
    // An untouched net starts to fade after this long and is gone this much later.
    static constexpr float secondsBeforeFade = powerUp(PowerUp::Safety).fadeAfter;
    static constexpr float fadeSeconds = powerUp(PowerUp::Safety).seconds - secondsBeforeFade;
    // A catch clears what declares itself clearable (shared/Clearable.h) this close to the net, or, for what crosses
    // the view, this close in height: spikes wherever they hang, static and moving walls at the root.
    static constexpr float clearingRadius = 10.0f;

    // What the template sets.
    struct Wiring {
        Animator* fastAnimator = nullptr;  // "Fast" and "Fade"

        template <class V>
        void visit(V& v) {
            v.need(fastAnimator, "fastAnimator");
        }
    };
    Wiring wiring;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    // The net's catch of a falling ball.
    void ballEntered(BallActions& ball, Shape& area) override;

    // Game seconds until an untouched net is gone; 0 once it has caught the ball.
    float secondsLeft() const;
    // The ball has fallen into it; never replaced from then on.
    bool usedSlingshot() const { return usedSlingshot_; }

private:
    Routine expiry();
    void follow();
    void clearAround();

    bool move_ = true;  // the net follows the ball
    Vec3 pos_{0.0f, 0.0f, 0.0f};
    bool usedSlingshot_ = false;
    std::uint64_t player_ = 0;  // the ball, by id
    double goneAt_ = 0.0;       // game time
};

}  // namespace lv
