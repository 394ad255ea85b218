// The timed power-ups the ball carries: the power-up table says how long each lasts and when its display starts
// to fade; starting one that runs restarts its full duration, nothing stacks.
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
    // The displays blink through a power-up's last seconds, so the player sees it is about to end.
    static constexpr float blinkForLast = 3.0f;

    // What the scene sets: the displays on the ball, the magnet's hum and the sounds of a start and an end.
    struct Wiring {
        GameObject* aimer = nullptr;  // shown only while the aimer runs and the player pulls a slingshot
        GameObject* magnetInfo = nullptr;
        GameObject* shieldInfo = nullptr;
        AudioSource* electricitySound = nullptr;
        AudioSource* startSound = nullptr;
        AudioSource* endSound = nullptr;  // a power-up whose time ran out; a used shield pops instead

        template <class V>
        void visit(V& v) {
            v.may(aimer, "aimer");
            v.may(magnetInfo, "magnetInfo");
            v.may(shieldInfo, "shieldInfo");
            v.may(electricitySound, "electricitySound");
            v.may(startSound, "startSound");
            v.may(endSound, "endSound");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;

    // Starts the power-up for its table's duration, or for `seconds` when given; one that runs starts over. The
    // safety net is the ball's (BallScript::SetSafety): it times itself.
    void start(PowerUp kind, PowerUpSource source, float seconds = 0.0f);
    // Ends it now: it was used up.
    void end(PowerUp kind);
    // Ends every one that runs, for the scene is about to be built anew: recorded, switched off, without a sound.
    void endAllForReload();
    // The start sound, for the safety net, which is not timed here.
    void playStart();
    // The end sound, for the safety net that ran out untouched.
    void playEnd();

    bool running(PowerUp kind) const { return timers_[index(kind)].id != 0; }
    // Game seconds until it ends by itself; 0 when it does not run.
    float secondsLeft(PowerUp kind) const;
    // Whether a display should be drawn this frame: always while plenty of time is left, every other fifth of a
    // second through the last seconds.
    static bool shownWhileBlinking(float secondsLeft);

private:
    Routine timer(PowerUp kind, float seconds);
    // The one place a power-up begins and the one place it ends, with what began or ended it.
    void begin(PowerUp kind, float seconds, PowerUpSource source);
    void finish(PowerUp kind, PowerUpEnd reason);
    void switchOn(PowerUp kind);
    void switchOff(PowerUp kind);
    GameObject* display(PowerUp kind) const;

    RunScreen* screen_ = nullptr;
    bool aiming_ = false;  // the aimer is shown
    std::array<RoutineHandle, kPowerUpCount> timers_{};
    std::array<double, kPowerUpCount> endsAt_{};  // game time
};

}  // namespace lv
