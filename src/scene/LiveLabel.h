// A label whose text is rewritten on every frame from the run state: the screens' figures that no component owns.
#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/Text.h"

namespace lv {

class LiveLabel : public ComponentOf<LiveLabel> {
public:
    std::function<Text()> text;
    void update() override {
        if (Label* label = get<Label>(); label && text) label->say(text());
    }
};

}  // namespace lv
