// The bomb slingshot's fuse.
#include "hazards/BombScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "shared/Tags.h"
#include "slingshots/SlingshotScript.h"

namespace lv {

namespace {
// A lit bomb flares; between flashes it keeps a dull glow, so it reads as a bomb even before the fuse burns.
constexpr float kLitIntensity = 1.9f, kDullIntensity = 0.45f;
constexpr float kLitCoreAlpha = 1.0f, kDullCoreAlpha = 0.35f;
}  // namespace

float BombScript::blinkPeriod(float seconds) {
    const float t = std::clamp(seconds / fuseSeconds, 0.0f, 1.0f);
    return firstBlinkSeconds + (lastBlinkSeconds - firstBlinkSeconds) * t;
}

void BombScript::start() {
    bombTimer_ = get<AudioSource>();
}

void BombScript::onTriggerEnter(Shape& other) {
    if (!other.object().compareTag(tags::Player)) return;
    if (SlingshotScript* slingshot = get<SlingshotScript>()) slingshot->Explode();
    for (GameObject* bomb : wiring.Flash)
        if (bomb) bomb->setActive(true);
    if (bombTimer_) {
        bombTimer_->setPitch(1.0f);
        bombTimer_->play();
    }
    armed_ = true;
    steady_ = playerSettings(scene()).reducedMotion();
    armedAt_ = scene().time().time;
}

void BombScript::update() {
    if (!armed_) return;
    // The blink quickens as the fuse burns down: the phase is the integral of the falling frequency, so the
    // flashes speed up smoothly instead of jumping when the period changes.
    const float t = static_cast<float>(scene().time().time - armedAt_);
    const float a = firstBlinkSeconds, b = lastBlinkSeconds, T = fuseSeconds;
    const float burnt = std::min(t, T);
    const float k = (b - a) / T;
    float phase = std::abs(k) > 1e-6f ? std::log((a + k * burnt) / a) / k : burnt / a;
    if (t > T) phase += (t - T) / b;
    if (steady_)
        glowBombs(std::clamp(t / T, 0.0f, 1.0f));
    else
        showBombs(phase - std::floor(phase) < 0.5f);
    if (bombTimer_) bombTimer_->setPitch(1.0f + (lastTickPitch - 1.0f) * std::clamp(t / T, 0.0f, 1.0f));
}

void BombScript::glowBombs(float burnt) const {
    for (GameObject* bomb : wiring.Flash) {
        if (!bomb) continue;
        for (Light2D* light : bomb->getAll<Light2D>())
            light->intensity = kDullIntensity + (kLitIntensity - kDullIntensity) * burnt;
        const auto sprites = bomb->getAll<SpriteRenderer>();
        if (sprites.size() >= 2) sprites[1]->colour.a = kDullCoreAlpha + (kLitCoreAlpha - kDullCoreAlpha) * burnt;
    }
}

void BombScript::showBombs(bool lit) const {
    for (GameObject* bomb : wiring.Flash) {
        if (!bomb) continue;
        for (Light2D* light : bomb->getAll<Light2D>()) light->intensity = lit ? kLitIntensity : kDullIntensity;
        const auto sprites = bomb->getAll<SpriteRenderer>();
        if (sprites.size() >= 2) sprites[1]->colour.a = lit ? kLitCoreAlpha : kDullCoreAlpha;
    }
}

void BombScript::clearAway() {
    scene().destroy(object());
}

}  // namespace lv
