// The gem balance on the menu's gems panel: counts up to the balance after a reward, at the shop's pace.
#pragma once
#include "platform/Component.h"

namespace lv {

class Label;

class GemCanvas : public ComponentOf<GemCanvas> {
public:
    static constexpr float countPerSecond = 20.0f;

    struct Wiring {
        Label* scoreText = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(scoreText, "scoreText");
        }
    };
    Wiring wiring;

    float shownBalance() const { return previousScore_; }  // the figure shown

    void awake() override;
    void fixedUpdate() override;

private:
    void show();

    float previousScore_ = 0.0f;
};

}  // namespace lv
