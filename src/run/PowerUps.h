// The timed power-ups the ball carries. One table says, for each, how long it lasts, when its display starts to
// fade and what it switches on; starting one that runs restarts its full duration, nothing stacks.
#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "shared/PowerUp.h"

namespace lv {

class AudioSource;
class GameObject;
class RunScreen;

class PowerUps : public ComponentOf<PowerUps> {
public:
    struct Rule {
        float seconds;    // how long it lasts, unless the caller says (the aimer)
        float fadeAfter;  // when its display starts to fade; 0: it does not fade
    };
    static constexpr std::array<Rule, kPowerUpCount> rules{{
        {20.0f, 0.0f},   // Aim: the caller's seconds
        {15.0f, 10.0f},  // Double: ten seconds, then five more fading
        {15.0f, 0.0f},   // Magnet
        {20.0f, 0.0f},   // Shield: or until it is used
        {15.0f, 0.0f},   // Gravity
    }};
    static const Rule& rule(PowerUp kind) { return rules[static_cast<std::size_t>(kind)]; }

    // Set in the scene: the displays on the ball and the magnet's hum.
    GameObject* aimer = nullptr;  // shown only while the aimer runs and the player pulls a slingshot
    GameObject* magnetInfo = nullptr;
    GameObject* shieldInfo = nullptr;
    AudioSource* electricitySound = nullptr;

    bool aiming = false;  // the aimer is shown

    void start() override;
    void update() override;
    void remapRefs(const RefMap& m) override { m(aimer, magnetInfo, shieldInfo, electricitySound); }

    // Starts the power-up for its own duration, or for `seconds` when given.
    void start(PowerUp kind, float seconds = 0.0f);
    // Ends it now, as its time running out would.
    void end(PowerUp kind);

private:
    Routine timer(PowerUp kind, float seconds);
    void switchOn(PowerUp kind);
    void switchOff(PowerUp kind);
    GameObject* display(PowerUp kind) const;

    RunScreen* screen_ = nullptr;
    std::array<RoutineHandle, kPowerUpCount> timers_{};
};

}  // namespace lv
