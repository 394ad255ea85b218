// Saying that a replay plays, and how to stop it.
#include "screens/ReplayCaption.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Wiring.h"
#include "shared/RunState.h"

namespace lv {

// Keeps the caption in step with the shared replay state. The first pass comes from start(), and
// each later update() compares speed and ended flag with those last shown, touching the widgets
// only on a change.
void ReplayCaption::start() {
    checkWired(wiring, "ReplayCaption", scene().log());
    update();
}

void ReplayCaption::update() {
    const ReplayShared& replays = runState(scene()).replays();
    // shownSpeed_ begins at -1, so even a first speed of 0 counts as a change and hides the strip.
    if (replays.watchedAt == shownSpeed_ && replays.watchEnded == shownEnded_) return;
    shownSpeed_ = replays.watchedAt;
    shownEnded_ = replays.watchEnded;
    if (wiring.strip) wiring.strip->setActive(shownSpeed_ > 0);
    if (shownSpeed_ <= 0) return;
    if (wiring.title) wiring.title->say(shownEnded_ ? Text("REPLAY ENDED") : Text("REPLAY {0}x").with(shownSpeed_));
    if (wiring.hint) wiring.hint->say(shownEnded_ ? Text("Touch to leave") : Text("Touch to stop"));
}

}  // namespace lv
