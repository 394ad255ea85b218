// Labels that say a Text, and write it again when the language changes.
#include "platform/Label.h"

#include "platform/Scene.h"

namespace lv {

void Label::say(Text what) {
    text = what.in(scene().language());
    said_ = std::move(what);
}

void Label::relabel(Language before, Language now) {
    if (said_.empty() || text != said_.in(before)) return;
    text = said_.in(now);
}

}  // namespace lv
