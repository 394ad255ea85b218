// The buzzes' lengths, and the player's choices that silence them.
#include "shared/Haptics.h"

#include "platform/PlayerSettings.h"
#include "platform/Scene.h"
#include "platform/Vibrator.h"

namespace lv {

namespace {

// Short enough to feel like a tap, not a phone call: a catch is the lightest, a death the heaviest.
constexpr int kCatchMs = 12;
constexpr int kDeathMs = 45;
constexpr int kRefusedMs = 25;

int millisecondsOf(Buzz kind) {
    switch (kind) {
        case Buzz::Catch:
            return kCatchMs;
        case Buzz::Death:
            return kDeathMs;
        case Buzz::Refused:
            return kRefusedMs;
    }
    return 0;
}

const char* nameOf(Buzz kind) {
    switch (kind) {
        case Buzz::Catch:
            return "catch";
        case Buzz::Death:
            return "death";
        case Buzz::Refused:
            return "refused";
    }
    return "";
}

}  // namespace

bool buzzesAllowed(Scene& scene) {
    // The settings screen's haptics switch, and reduced motion, which quiets every shake and buzz.
    return playerSettings(scene).allowsVibration();
}

bool buzz(Scene& scene, Buzz kind) {
    Vibrator* vibrator = scene.services().vibrator;
    if (!vibrator || !buzzesAllowed(scene)) return false;
    vibrator->vibrate(millisecondsOf(kind), nameOf(kind));
    return true;
}

}  // namespace lv
