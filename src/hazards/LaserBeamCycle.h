// The laser's firing: a faint dotted guide shows where it aims while it rests, the emitter flickers and brightens
// as a warning, then the beam fires for a moment with its zap. Only a firing beam burns.
#pragma once
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace lv {

class BoxShape;
class LaserScript;
class Light2D;
class LineStrip;
class SpriteRenderer;

class LaserBeamCycle : public ComponentOf<LaserBeamCycle> {
public:
    enum class Phase { Resting, Warning, Firing };

    // Settings: the parts of the laser it drives.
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

    // The rhythm. Every laser rests for its own time in this range, and starts somewhere into its first rest,
    // so lasers near each other do not fire together.
    static constexpr float minRestSeconds = 1.6f;
    static constexpr float maxRestSeconds = 2.2f;
    static constexpr float warningSeconds = 0.4f;
    static constexpr float firingSeconds = 0.9f;

    // Run-time state.
    float restSeconds = 0.0f;  // drawn at start
    float firstRest = 0.0f;    // drawn at start: the rest before the first warning
    Phase phase = Phase::Resting;
    int firings = 0;

    void start() override;
    void update() override;
    void remapRefs(const RefMap& m) override {
        m(laser, beamShape, beamLine, beamLights, aimGuide, beamStripes, emitter, muzzleGlow, emitterLight);
    }

    bool firing() const { return phase == Phase::Firing; }
    Routine Cycle();

private:
    void enterPhase(Phase next);
    void showLooks();

    RoutineHandle cycle_;
    double phaseStarted_ = 0.0;
    Vec2 emitterSize_;
    Vec2 muzzleGlowSize_;
    float emitterIntensity_ = 1.0f;
    float guideAlpha_ = 0.25f;
    std::vector<float> beamIntensities_;
    bool reducedMotion_ = false;
    bool colourBlind_ = false;  // the player's colour-blind mode: the burning beam is striped  // as the player chose when the
                                // laser started: its warning does not flicker
};

}  // namespace lv
