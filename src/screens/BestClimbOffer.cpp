// Offering the best climb: the button, its panel of speeds, and the request the session acts on.
#include "screens/BestClimbOffer.h"

#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Outline.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

void BestClimbOffer::start() {
    if (panel) panel->setActive(false);
    update();
}

void BestClimbOffer::update() {
    const RunState& state = runState(scene());
    const PrefStore* store = scene().services().prefs;
    const bool kept = state.replays().bestScore >= 0;
    const bool saveNoticeShows = store && !store->problem().empty();
    if (button && button->activeSelf() != (kept && !saveNoticeShows)) button->setActive(kept && !saveNoticeShows);
    if (score) score->say(kept ? Text("Score {0}").with(state.replays().bestScore) : Text{});
    const bool refused = !state.replays().notice.empty();
    if (notice) notice->say(refused ? Text(state.replays().notice) : Text{});
    for (GameObject* part : offering)
        if (part->activeSelf() == refused) part->setActive(!refused);
    // A watch asked for and refused: the panel comes back to say why.
    if (runState(scene()).replays().refused.take() && panel) panel->setActive(true);
}

void BestClimbOffer::Show() {
    if (buttonSound) buttonSound->play();
    const int kept = scene().prefs().getInt(keys::replaySpeed);
    const bool known = kept == 2 || kept == 4;
    for (const SpeedButton& b : speedButtons) {
        const SpeedLook& look = b.speed == (known ? kept : 1) ? keptLook : otherLook;
        if (b.face) b.face->colour = look.face;
        if (b.outline) b.outline->colour = look.outline;
        if (b.words) {
            b.words->colour = look.words;
            b.words->glow = look.glow;
        }
    }
    if (panel) panel->setActive(true);
}

void BestClimbOffer::Hide() {
    if (buttonSound) buttonSound->play();
    if (panel) panel->setActive(false);
}

void BestClimbOffer::Watch(int speed) {
    if (buttonSound) buttonSound->play();
    scene().prefs().setInt(keys::replaySpeed, speed);
    // Back from watching, the menu is as it was before the panel opened.
    if (panel) panel->setActive(false);
    runState(scene()).replays().watch.raise();
}

}  // namespace lv
