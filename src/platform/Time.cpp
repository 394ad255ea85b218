// The UTC wall clock.
#include "platform/Time.h"

#include <chrono>

namespace lv {

UtcClock::UtcClock()
    : now([] {
          return static_cast<std::int64_t>(
              std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
      }) {}

}  // namespace lv
