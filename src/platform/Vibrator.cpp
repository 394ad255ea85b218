// Recording each buzz the game asks for, then handing it to the binding.
#include "platform/Vibrator.h"

#include <nlohmann/json.hpp>

#include "platform/EventRecorder.h"

namespace lv {

bool Vibrator::vibrate(int milliseconds, std::string_view why) {
    if (milliseconds <= 0) return false;
    if (recorder_) recorder_->record("vibrate", [&] { return nlohmann::json{{"ms", milliseconds}, {"why", why}}; });
    return buzz(milliseconds);
}

}  // namespace lv
