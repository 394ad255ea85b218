// Lasers: the firing rhythm and how each moment of it looks.
#include "hazards/LaserBeamCycle.h"

#include <algorithm>
#include <cmath>

#include "hazards/LaserScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace lv {

namespace {
constexpr float kAfterglowSeconds = 0.14f;  // the beam fades this fast once it stops burning
constexpr float kFlickerHz = 22.0f;         // the warning's flicker
constexpr float kShimmerHz = 13.0f;         // the firing beam's shimmer
constexpr float kGuideWarningAlpha = 0.6f;  // the guide brightens to this during the warning
constexpr float kFiringIntensity = 2.4f;    // the emitter's light while firing
constexpr float kTau = 2.0f * kPi;

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void LaserBeamCycle::start() {
    reducedMotion_ = playerSettings(scene()).reducedMotion();
    // The game's own generator: when a laser fires decides runs, so a seeded run replays it.
    Random& random = scene().random();
    restSeconds = random.rangeFloat(minRestSeconds, maxRestSeconds);
    firstRest = random.rangeFloat(0.0f, restSeconds);

    if (emitter) emitterSize_ = emitter->size;
    if (muzzleGlow) muzzleGlowSize_ = muzzleGlow->size;
    if (emitterLight) emitterIntensity_ = emitterLight->intensity;
    if (!aimGuide.empty() && aimGuide.front()) guideAlpha_ = aimGuide.front()->colour.a;
    beamIntensities_.clear();
    for (const Light2D* l : beamLights) beamIntensities_.push_back(l ? l->intensity : 0.0f);

    enterPhase(Phase::Resting);
    cycle_ = startRoutine(Cycle());
}

Routine LaserBeamCycle::Cycle() {
    co_await waitSeconds(firstRest);
    for (;;) {
        enterPhase(Phase::Warning);
        co_await waitSeconds(warningSeconds);
        enterPhase(Phase::Firing);
        co_await waitSeconds(firingSeconds);
        enterPhase(Phase::Resting);
        co_await waitSeconds(restSeconds);
    }
}

void LaserBeamCycle::enterPhase(Phase next) {
    phase = next;
    phaseStarted_ = scene().time().time;
    // The beam burns exactly while it fires; the drawing follows in the same call, so what is seen and
    // what burns never disagree.
    if (beamShape) beamShape->setEnabled(next == Phase::Firing);
    if (next == Phase::Firing) {
        ++firings;
        if (laser) laser->playSound();
    }
    showLooks();
}

void LaserBeamCycle::update() {
    showLooks();
}

void LaserBeamCycle::showLooks() {
    const float t = static_cast<float>(scene().time().time - phaseStarted_);
    const Colour white = Colour::white();

    // How much of the beam is drawn (1 while firing, fading just after), how bright the guide and the muzzle are.
    float beam = 0.0f, guide = 0.0f, charge = 0.0f, light = emitterIntensity_;
    switch (phase) {
        case Phase::Resting: {
            const float after = firings > 0 ? 1.0f - clamp01(t / kAfterglowSeconds) : 0.0f;
            beam = after * after;
            guide = guideAlpha_ * (1.0f - after) * (0.8f + 0.2f * std::sin(t * kTau * 0.8f));
            charge = 0.6f * after;
            light = lerp(emitterIntensity_, kFiringIntensity, after);
            break;
        }
        case Phase::Warning: {
            const float k = clamp01(t / warningSeconds);
            // Reduced motion: no flicker; the warning still reads as the guide and the muzzle brightening.
            const bool flickerOn = reducedMotion_ || static_cast<int>(t * kFlickerHz) % 2 == 0;
            guide = lerp(guideAlpha_, kGuideWarningAlpha, k) * (flickerOn ? 1.0f : 0.3f);
            charge = (0.25f + 0.6f * k) * (flickerOn ? 1.0f : 0.5f);
            light = lerp(emitterIntensity_, kFiringIntensity * 0.8f, k) * (flickerOn ? 1.0f : 0.55f);
            break;
        }
        case Phase::Firing:
            beam = 1.0f;
            charge = 1.0f;
            light = kFiringIntensity;
            break;
    }

    if (beamLine) {
        beamLine->setEnabled(beam > 0.0f);
        if (beam > 0.0f) {
            const float shimmer =
                phase == Phase::Firing && !reducedMotion_ ? 0.9f + 0.1f * std::sin(t * kTau * kShimmerHz) : 1.0f;
            beamLine->width = beamWidth * shimmer * (phase == Phase::Firing ? 1.0f : 0.4f + 0.6f * beam);
            // Hot and white-pink at the muzzle, the laser's own colour across the view.
            beamLine->setGradient(lerp(colour, white, 0.45f).withAlpha(beam), colour.withAlpha(0.9f * beam));
            if (beamShape) {
                // Drawn exactly along the burning box, whichever way the laser faces.
                const Pose pose = beamShape->object().worldPose();
                const Vec2 half{beamShape->size.x / 2.0f, 0.0f};
                const Vec3 a{pose.apply(beamShape->offset - half), 0.0f}, b{pose.apply(beamShape->offset + half), 0.0f};
                beamLine->setPoint(0, a);
                beamLine->setPoint(1, b);
            }
        }
    }
    for (std::size_t i = 0; i < beamLights.size(); ++i) {
        if (!beamLights[i]) continue;
        beamLights[i]->setEnabled(beam > 0.0f);
        beamLights[i]->intensity = (i < beamIntensities_.size() ? beamIntensities_[i] : 1.0f) * beam;
    }
    colourBlind_ = playerSettings(scene()).colourBlindHazards();
    for (SpriteRenderer* stripes : beamStripes)
        if (stripes) stripes->visible = colourBlind_ && beam > 0.5f;
    for (SpriteRenderer* dashes : aimGuide) {
        if (!dashes) continue;
        dashes->visible = guide > 0.0f;
        dashes->colour = colour.withAlpha(guide);
    }
    if (emitter) {
        emitter->colour = lerp(colour, white, 0.8f * charge);
        emitter->size = emitterSize_ * (1.0f + 0.35f * charge);
    }
    if (muzzleGlow) {
        muzzleGlow->visible = charge > 0.0f;
        muzzleGlow->size = muzzleGlowSize_ * (0.5f + 0.5f * charge);
        muzzleGlow->colour = lerp(colour, white, 0.3f * charge).withAlpha(0.9f * charge);
    }
    if (emitterLight) emitterLight->intensity = light;
}

}  // namespace lv
