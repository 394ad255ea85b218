// The menu's notice that progress is not being saved, and why: the preference store's current problem, shown
// for as long as it lasts.
#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Text.h"

namespace lv {

// Rewrites the Label on its object on every frame, and shows the Image on it (a plate behind the text) only while
// there is something to say; the label is empty while saving works.
class SaveNotice : public ComponentOf<SaveNotice> {
public:
    // What the notice says for a problem of the store ("the disk is full"); empty for none.
    static Text text(std::string_view problem);

    void update() override;
};

}  // namespace lv
