// The save notice: the store's problem in a sentence for the player.
#include "screens/SaveNotice.h"

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace lv {

std::string SaveNotice::text(std::string_view problem) {
    if (problem.empty()) return {};
    return "Progress is not being saved: " + std::string(problem);
}

void SaveNotice::update() {
    Label* label = get<Label>();
    const PrefStore* store = scene().services().prefs;
    if (!label || !store) return;
    label->text = text(store->problem());
    // The plate behind the text shows only with it.
    if (Image* plate = get<Image>()) plate->setEnabled(!label->text.empty());
}

}  // namespace lv
