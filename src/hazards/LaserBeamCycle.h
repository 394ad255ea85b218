// The laser's firing: a faint dotted guide shows where it aims while it rests, the emitter flickers and brightens
// as a warning, then the beam fires for a moment with its zap. Only a firing beam burns.
#pragma once
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "shared/Clearable.h"

namespace lv {

class BoxShape;
class LaserScript;
class Light2D;
class LineStrip;
class SpriteRenderer;

class LaserBeamCycle : public ComponentOf<LaserBeamCycle>, public Clearable {
public:
    enum class Phase { Resting, Warning, Firing };

    // What the scene sets: the parts of the laser it drives, and the beam's look.
    struct Wiring {
        LaserScript* laser = nullptr;
        BoxShape* beamShape = nullptr;             // the burning trigger, along which the beam is drawn
        LineStrip* beamLine = nullptr;             // the glowing beam
        std::vector<Light2D*> beamLights;          // the glow the beam throws around it
        std::vector<SpriteRenderer*> aimGuide;     // the dashes along the beam's path
        std::vector<SpriteRenderer*> beamStripes;  // over the burning beam, in the colour-blind mode
        SpriteRenderer* emitter = nullptr;         // the muzzle
        SpriteRenderer* muzzleGlow = nullptr;      // the charge gathering at the muzzle
        Light2D* emitterLight = nullptr;
        Colour colour = Colour::white();  // the beam's colour
        float beamWidth = 0.16f;

        template <class V>
        void visit(V& v) {
            v.may(laser, "laser");
            v.may(beamShape, "beamShape");
            v.may(beamLine, "beamLine");
            v.may(beamLights, "beamLights");
            v.may(aimGuide, "aimGuide");
            v.may(beamStripes, "beamStripes");
            v.may(emitter, "emitter");
            v.may(muzzleGlow, "muzzleGlow");
            v.may(emitterLight, "emitterLight");
        }
    };
    Wiring wiring;

    // The rhythm. Every laser rests for its own time in this range, and starts somewhere into its first rest,
    // so lasers near each other do not fire together.
    static constexpr float minRestSeconds = 1.6f;
    static constexpr float maxRestSeconds = 2.2f;
    static constexpr float warningSeconds = 0.4f;
    static constexpr float firingSeconds = 0.9f;

    void start() override;
    void update() override;
    // A continue takes a laser whose beam crosses near the restart point: one spared would stand on the very line
    // a laser death restarts from. The net's catch leaves lasers.
    ClearRule clearedBy(Clearing clearing) const override {
        return clearing == Clearing::Continue ? ClearRule{ClearReach::Crossing, false} : ClearRule{};
    }
    void clearAway() override;
    // The rhythm this laser drew at its start: its rest, and the rest before its first warning.
    float restSeconds() const { return restSeconds_; }
    float firstRest() const { return firstRest_; }
    Phase phase() const { return phase_; }
    bool firing() const { return phase_ == Phase::Firing; }
    int firings() const { return firings_; }  // the times it has fired
    Routine Cycle();

private:
    void enterPhase(Phase next);
    void showLooks();

    float restSeconds_ = 0.0f;
    float firstRest_ = 0.0f;
    Phase phase_ = Phase::Resting;
    int firings_ = 0;
    RoutineHandle cycle_;
    double phaseStarted_ = 0.0;
    Vec2 emitterSize_;
    Vec2 muzzleGlowSize_;
    float emitterIntensity_ = 1.0f;
    float guideAlpha_ = 0.25f;
    std::vector<float> beamIntensities_;
    bool reducedMotion_ = false;  // as the player chose when the laser started: its warning does not flicker
    bool colourBlind_ = false;    // the player's colour-blind mode: the burning beam is striped
};

}  // namespace lv
