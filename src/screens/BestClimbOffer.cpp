// Offering the best climb: the button, its panel of speeds, and the request the session acts on.
#include "screens/BestClimbOffer.h"

#include <iterator>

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

// Mirrors the run state's replay record into the menu on each update, and passes the player's
// choice back as a request. Show paints the speeds from the stored preference, Watch stores a
// speed and raises the request, and a refusal comes back through the same state to reopen the
// panel. Updating once here sets the button and texts from the state straight away.
void BestClimbOffer::start() {
    if (wiring.panel) wiring.panel->setActive(false);
    update();
}

void BestClimbOffer::update() {
    const RunState& state = runState(scene());
    const PrefStore* store = scene().services().prefs;
    // A negative best score means no climb is kept; a score of 0 still counts as one.
    const bool kept = state.replays().bestScore >= 0;
    const bool saveNoticeShows = store && !store->problem().empty();
    if (wiring.button && wiring.button->activeSelf() != (kept && !saveNoticeShows))
        wiring.button->setActive(kept && !saveNoticeShows);
    if (wiring.score) wiring.score->say(kept ? Text("Score {0}").with(state.replays().bestScore) : Text{});
    const bool refused = !state.replays().notice.empty();
    if (wiring.notice) wiring.notice->say(refused ? Text(state.replays().notice) : Text{});
    // A part is switched only when its state is wrong: with a refusal, one still active equals
    // `refused` and is hidden.
    for (GameObject* part : wiring.offering)
        if (part->activeSelf() == refused) part->setActive(!refused);
    // A watch asked for and refused: the panel comes back to say why.
    if (runState(scene()).replays().refused.take() && wiring.panel) wiring.panel->setActive(true);
}

void BestClimbOffer::Show() {
    if (wiring.buttonSound) wiring.buttonSound->play();
    const int stored = scene().prefs().getInt(keys::replaySpeed);
    // Any stored value but 2 or 4 reads as 1, so a stored 3 highlights 1x and exactly one speed
    // gets the kept look.
    const int kept = stored == 2 || stored == 4 ? stored : 1;
    for (std::size_t i = 0; i < std::size(speeds); ++i) {
        const SpeedLook& look = speeds[i] == kept ? wiring.keptLook : wiring.otherLook;
        // Faces, outlines and words are optional and checked separately, so a short list or a
        // missing part leaves the others still coloured.
        if (i < wiring.speedFaces.size() && wiring.speedFaces[i]) wiring.speedFaces[i]->colour = look.face;
        if (i < wiring.speedOutlines.size() && wiring.speedOutlines[i]) wiring.speedOutlines[i]->colour = look.outline;
        if (i < wiring.speedWords.size() && wiring.speedWords[i]) {
            wiring.speedWords[i]->colour = look.words;
            wiring.speedWords[i]->glow = look.glow;
        }
    }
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
    // Raised last, after the speed is stored, so whatever acts on the request can read the new
    // choice.
    runState(scene()).replays().watch.raise();
}

}  // namespace lv
