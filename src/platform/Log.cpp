// The debug log and the service event queue.
#include "platform/Log.h"

#include <cstdio>

namespace lv {

void Log::debug(std::string line) {
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

void ServiceQueue::post(std::function<void()> event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

void ServiceQueue::drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        now.swap(events_);
    }
    for (auto& e : now) e();
}

std::size_t ServiceQueue::pending() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

}  // namespace lv
