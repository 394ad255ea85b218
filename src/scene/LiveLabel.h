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
    struct Wiring {
        std::function<Text()> text;  // what the label says, asked again every frame

        template <class V>
        void visit(V&) {}
    };
    Wiring wiring;
    void update() override {
        if (Label* label = get<Label>(); label && wiring.text) label->say(wiring.text());
    }
};

}  // namespace lv
