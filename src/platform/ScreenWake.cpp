// Passing on only the changes of what the game wants of the screen, and recording them.
#include "platform/ScreenWake.h"

#include <nlohmann/json.hpp>

#include "platform/EventRecorder.h"

namespace lv {

void ScreenWake::keepAwake(bool on) {
    if (on == kept_) return;
    kept_ = on;
    if (recorder_) recorder_->record("screen_wake", [&] { return nlohmann::json{{"on", on}}; });
    hold(on);
}

}  // namespace lv
