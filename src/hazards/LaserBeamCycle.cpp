// Lasers: the firing rhythm and how each moment of it looks.
#include "hazards/LaserBeamCycle.h"

#include <algorithm>
#include <cmath>

#include "hazards/LaserScript.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/DailyCourse.h"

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
    Random& random = courseDice(scene(), object());
    restSeconds_ = random.rangeFloat(minRestSeconds, maxRestSeconds);
    firstRest_ = random.rangeFloat(0.0f, restSeconds_);

    if (wiring.emitter) emitterSize_ = wiring.emitter->size;
    if (wiring.muzzleGlow) muzzleGlowSize_ = wiring.muzzleGlow->size;
    if (wiring.emitterLight) emitterIntensity_ = wiring.emitterLight->intensity;
    if (!wiring.aimGuide.empty() && wiring.aimGuide.front()) guideAlpha_ = wiring.aimGuide.front()->colour.a;
    beamIntensities_.clear();
    for (const Light2D* l : wiring.beamLights) beamIntensities_.push_back(l ? l->intensity : 0.0f);

    enterPhase(Phase::Resting);
    cycle_ = startRoutine(Cycle());
}

Routine LaserBeamCycle::Cycle() {
    co_await waitSeconds(firstRest_);
    for (;;) {
        enterPhase(Phase::Warning);
        co_await waitSeconds(warningSeconds);
        enterPhase(Phase::Firing);
        co_await waitSeconds(firingSeconds);
        enterPhase(Phase::Resting);
        co_await waitSeconds(restSeconds_);
    }
}

void LaserBeamCycle::enterPhase(Phase next) {
    phase_ = next;
    phaseStarted_ = scene().time().time;
    // The beam burns exactly while it fires; the drawing follows in the same call, so what is seen and
    // what burns never disagree.
    if (wiring.beamShape) wiring.beamShape->setEnabled(next == Phase::Firing);
    if (next == Phase::Firing) {
        ++firings_;
        if (wiring.laser) wiring.laser->playSound();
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
    switch (phase_) {
        case Phase::Resting: {
            const float after = firings_ > 0 ? 1.0f - clamp01(t / kAfterglowSeconds) : 0.0f;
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

    if (wiring.beamLine) {
        wiring.beamLine->setEnabled(beam > 0.0f);
        if (beam > 0.0f) {
            const float shimmer =
                phase_ == Phase::Firing && !reducedMotion_ ? 0.9f + 0.1f * std::sin(t * kTau * kShimmerHz) : 1.0f;
            wiring.beamLine->width = wiring.beamWidth * shimmer * (phase_ == Phase::Firing ? 1.0f : 0.4f + 0.6f * beam);
            // Hot and white-pink at the muzzle, the laser's own colour across the view.
            wiring.beamLine->setGradient(lerp(wiring.colour, white, 0.45f).withAlpha(beam), wiring.colour.withAlpha(0.9f * beam));
            if (wiring.beamShape) {
                // Drawn exactly along the burning box, whichever way the laser faces.
                const Pose pose = wiring.beamShape->object().worldPose();
                const Vec2 half{wiring.beamShape->size.x / 2.0f, 0.0f};
                const Vec3 a{pose.apply(wiring.beamShape->offset - half), 0.0f},
                    b{pose.apply(wiring.beamShape->offset + half), 0.0f};
                wiring.beamLine->setPoint(0, a);
                wiring.beamLine->setPoint(1, b);
            }
        }
    }
    for (std::size_t i = 0; i < wiring.beamLights.size(); ++i) {
        if (!wiring.beamLights[i]) continue;
        wiring.beamLights[i]->setEnabled(beam > 0.0f);
        wiring.beamLights[i]->intensity = (i < beamIntensities_.size() ? beamIntensities_[i] : 1.0f) * beam;
    }
    colourBlind_ = playerSettings(scene()).colourBlindHazards();
    for (SpriteRenderer* stripes : wiring.beamStripes)
        if (stripes) stripes->visible = colourBlind_ && beam > 0.5f;
    for (SpriteRenderer* dashes : wiring.aimGuide) {
        if (!dashes) continue;
        dashes->visible = guide > 0.0f;
        dashes->colour = wiring.colour.withAlpha(guide);
    }
    if (wiring.emitter) {
        wiring.emitter->colour = lerp(wiring.colour, white, 0.8f * charge);
        wiring.emitter->size = emitterSize_ * (1.0f + 0.35f * charge);
    }
    if (wiring.muzzleGlow) {
        wiring.muzzleGlow->visible = charge > 0.0f;
        wiring.muzzleGlow->size = muzzleGlowSize_ * (0.5f + 0.5f * charge);
        wiring.muzzleGlow->colour = lerp(wiring.colour, white, 0.3f * charge).withAlpha(0.9f * charge);
    }
    if (wiring.emitterLight) wiring.emitterLight->intensity = light;
}

void LaserBeamCycle::clearAway() {
    scene().destroy(object());
}

}  // namespace lv
