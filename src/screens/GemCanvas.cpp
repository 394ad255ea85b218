// The gems panel's balance and its count up.
#include "screens/GemCanvas.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "shared/RunState.h"

namespace lv {

// Starts the figure at the wallet's balance, so only later changes move it: gains climb by physics
// ticks, losses show at once.
void GemCanvas::awake() {
    previousScore_ = static_cast<float>(runState(scene()).wallet().balance());
    show();
}

void GemCanvas::fixedUpdate() {
    const float balance = static_cast<float>(runState(scene()).wallet().balance());
    if (previousScore_ < balance) {
        previousScore_ += countPerSecond * scene().time().fixedDeltaTime;
        show();
    } else if (previousScore_ > balance) {
        // Also ends a climb that overshot: with 0.02-second ticks, 10 towards 11 goes 10.4, 10.8,
        // 11.2, then 11.
        previousScore_ = balance;
        show();
    }
}

void GemCanvas::show() {
    if (wiring.scoreText) wiring.scoreText->say(Text::number(static_cast<long long>(std::trunc(previousScore_))));
}

}  // namespace lv
