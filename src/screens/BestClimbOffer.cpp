// Offering the best climb: the button, its panel of speeds, and the request the session acts on.
#include "screens/BestClimbOffer.h"

#include "platform/Audio.h"
#include "platform/EventRecorder.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shared/PrefKeys.h"
#include "shared/RunState.h"

namespace lv {

void BestClimbOffer::start() {
    if (wiring.panel) wiring.panel->setActive(false);
    update();
}

void BestClimbOffer::update() {
    const RunState& state = runState(scene());
    const PrefStore* store = scene().services().prefs;
    const bool kept = state.replays().bestScore >= 0;
    const bool saveNoticeShows = store && !store->problem().empty();
    if (wiring.button && wiring.button->activeSelf() != (kept && !saveNoticeShows))
        wiring.button->setActive(kept && !saveNoticeShows);
    if (wiring.score) wiring.score->say(kept ? Text("Score {0}").with(state.replays().bestScore) : Text{});
    if (wiring.notice) wiring.notice->say(state.replays().notice.empty() ? Text{} : Text(state.replays().notice));
}

void BestClimbOffer::Show() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    runState(scene()).replays().notice.clear();
    if (wiring.panel) wiring.panel->setActive(true);
}

void BestClimbOffer::Hide() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    if (wiring.panel) wiring.panel->setActive(false);
}

void BestClimbOffer::Watch(int speed) {
    if (wiring.buttonSound) wiring.buttonSound->play();
    scene().prefs().setInt(keys::replaySpeed, speed);
    // Back from watching, the menu is as it was before the panel opened.
    if (wiring.panel) wiring.panel->setActive(false);
    runState(scene()).replays().watch.raise();
}

}  // namespace lv
