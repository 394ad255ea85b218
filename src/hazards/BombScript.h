// A bomb slingshot's fuse: the ball entering the slingshot sets off its explosion, wakes the two bombs on its
// arms and starts the ticking, which, like the bombs' blinking, quickens until the arms burst.
#pragma once
#include <array>

#include "platform/Component.h"
#include "shared/Clearable.h"

namespace lv {

class AudioSource;
class GameObject;

// Sits on the slingshot's root, added when the slingshot is made a bomb slingshot.
class BombScript : public ComponentOf<BombScript>, public Clearable {
public:
    // What the spawner that adds the fuse sets: the bombs it put on the arms. They are children of the slingshot's
    // arms, so they live exactly as long as this component does.
    struct Wiring {
        std::array<GameObject*, 2> Flash{};

        template <class V>
        void visit(V& v) {
            v.may(Flash, "Flash");
        }
    };
    Wiring wiring;

    // How long the fuse burns before the arms burst, and the blinking's pace from the catch to the burst.
    static constexpr float fuseSeconds = 3.0f;
    static constexpr float firstBlinkSeconds = 0.5f;
    static constexpr float lastBlinkSeconds = 0.08f;
    // The ticking rises in pitch with the fuse, from 1 to this.
    static constexpr float lastTickPitch = 1.8f;

    void start() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    // A continue takes a bomb slingshot near the restart point whole: it would blow up under the ball it catches.
    ClearRule clearedBy(Clearing clearing) const override {
        return clearing == Clearing::Continue ? ClearRule{ClearReach::Hazard, true} : ClearRule{};
    }
    void clearAway() override;

    bool armed() const { return armed_; }
    // The blink period the fuse has come to, `seconds` after the ball entered.
    static float blinkPeriod(float seconds);

private:
    void showBombs(bool lit) const;
    // Reduced motion: the bombs brighten steadily as the fuse burns (0 at the catch, 1 at the burst).
    void glowBombs(float burnt) const;

    AudioSource* bombTimer_ = nullptr;  // the slingshot object's own sound (the ticking), fetched at start
    bool armed_ = false;
    bool steady_ = false;  // the player asked for reduced motion: a steady glow instead of the blinks
    double armedAt_ = 0.0;
};

}  // namespace lv
