// The colour-blind mode's marks, following the player's choice.
#include "hazards/ColourBlindMarks.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/PlayerSettings.h"
#include "platform/Scene.h"

namespace lv {

// Applied without comparing: shown_ starts false, so with the mode off update would see no change
// and never hide the sprites.
void ColourBlindMarks::awake() {
    show(playerSettings(scene()).colourBlindHazards());
}

void ColourBlindMarks::update() {
    const bool on = playerSettings(scene()).colourBlindHazards();
    // The sprites are walked only when the choice has changed.
    if (on != shown_) show(on);
}

void ColourBlindMarks::show(bool on) {
    shown_ = on;
    for (SpriteRenderer* mark : object().getAll<SpriteRenderer>()) mark->visible = on;
}

}  // namespace lv
