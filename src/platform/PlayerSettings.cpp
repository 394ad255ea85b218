// The player's choices: read once from the store, written back at each change.
#include "platform/PlayerSettings.h"

#include <algorithm>

#include "platform/PrefStore.h"
#include "platform/Scene.h"

namespace lv {

namespace {

template <std::size_t N>
bool offered(const std::array<int, N>& steps, int value) {
    return std::find(steps.begin(), steps.end(), value) != steps.end();
}

// A stored step: 0 (never chosen) and anything the screen never offers read as the first step.
template <std::size_t N>
int storedStep(const PrefStore& store, std::string_view key, const std::array<int, N>& steps) {
    const int value = store.getInt(key);
    return offered(steps, value) ? value : steps[0];
}

// A volume is stored as its percent, but silence as -1: a missing key must read as full volume.
int storedVolume(const PrefStore& store, std::string_view key) {
    const int value = store.getInt(key);
    if (value == -1) return 0;
    return value != 0 && offered(PlayerSettings::volumes, value) ? value : 100;
}

int volumeToStore(int percent) {
    return percent == 0 ? -1 : percent;
}

}  // namespace

void PlayerSettings::load(PrefStore& store) {
    store_ = &store;
    loaded_ = true;
    sound_ = store.getInt(keys::muted) != -1;
    reducedMotion_ = store.getInt(keys::reducedMotion) == 1;
    colourBlindHazards_ = store.getInt(keys::colourBlindHazards) == 1;
    largerText_ = store.getInt(keys::largerText) == 1;
    gameSpeed_ = storedStep(store, keys::gameSpeed, gameSpeeds);
    effectsVolume_ = storedVolume(store, keys::effectsVolume);
    loopsVolume_ = storedVolume(store, keys::loopsVolume);
    pullSensitivity_ = storedStep(store, keys::pullSensitivity, pullSensitivities);
    const int reminder = store.getInt(keys::returnReminder);
    reminder_ = reminder > 0 ? 1 : reminder < 0 ? -1 : 0;
    haptics_ = store.getInt(keys::haptics) != -1;
    language_ = std::max(0, store.getInt(keys::language));
}

void PlayerSettings::write(std::string_view key, int value) {
    if (store_) store_->setInt(key, value);
}

void PlayerSettings::setSound(bool on) {
    sound_ = on;
    write(keys::muted, on ? 1 : -1);
}

void PlayerSettings::setReducedMotion(bool on) {
    reducedMotion_ = on;
    write(keys::reducedMotion, on ? 1 : 0);
}

void PlayerSettings::setColourBlindHazards(bool on) {
    colourBlindHazards_ = on;
    write(keys::colourBlindHazards, on ? 1 : 0);
}

void PlayerSettings::setLargerText(bool on) {
    largerText_ = on;
    write(keys::largerText, on ? 1 : 0);
}

void PlayerSettings::setGameSpeedPercent(int percent) {
    if (!offered(gameSpeeds, percent)) return;
    gameSpeed_ = percent;
    write(keys::gameSpeed, percent);
}

void PlayerSettings::setEffectsVolumePercent(int percent) {
    if (!offered(volumes, percent)) return;
    effectsVolume_ = percent;
    write(keys::effectsVolume, volumeToStore(percent));
}

void PlayerSettings::setLoopsVolumePercent(int percent) {
    if (!offered(volumes, percent)) return;
    loopsVolume_ = percent;
    write(keys::loopsVolume, volumeToStore(percent));
}

void PlayerSettings::setPullSensitivityPercent(int percent) {
    if (!offered(pullSensitivities, percent)) return;
    pullSensitivity_ = percent;
    write(keys::pullSensitivity, percent);
}

void PlayerSettings::setReturnReminder(bool on) {
    reminder_ = on ? 1 : -1;
    write(keys::returnReminder, reminder_);
}

void PlayerSettings::setHaptics(bool on) {
    haptics_ = on;
    write(keys::haptics, on ? 1 : -1);
}

void PlayerSettings::setLanguage(int index) {
    language_ = std::max(0, index);
    write(keys::language, language_);
}

PlayerSettings& playerSettings(Services& services) {
    if (!services.player.loaded() && services.prefs) services.player.load(*services.prefs);
    return services.player;
}

PlayerSettings& playerSettings(Scene& scene) {
    return playerSettings(scene.services());
}

}  // namespace lv
