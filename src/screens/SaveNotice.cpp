// The save notice: the store's problem in a sentence for the player.
#include "screens/SaveNotice.h"

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace lv {

Text SaveNotice::text(std::string_view problem) {
    if (problem.empty()) return {};
    // The store's own reasons are in the catalogue; a message of the system's is shown as it says it.
    return Text("Progress is not being saved: {0}").with(Text(problem));
}

void SaveNotice::update() {
    Label* label = get<Label>();
    const PrefStore* store = scene().services().prefs;
    if (!label || !store) return;
    label->say(text(store->problem()));
    // The plate behind the text shows only with it.
    if (Image* plate = get<Image>()) plate->setEnabled(!label->text.empty());
}

}  // namespace lv
