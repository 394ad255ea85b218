// The gem balance on the menu's gems panel: counts up to the balance after a reward, at the shop's pace.
#pragma once
#include "platform/Component.h"

namespace lv {

class Label;

class GemCanvas : public ComponentOf<GemCanvas> {
public:
    static constexpr float countPerSecond = 20.0f;

    Label* scoreText = nullptr;
    float previousScore = 0.0f;  // the figure shown

    void awake() override;
    void fixedUpdate() override;

private:
    void show();
};

}  // namespace lv
