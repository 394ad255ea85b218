// The debug log and the service event queue.
#include "platform/Log.h"

#include <cstdio>

namespace lv {

void Log::debug(std::string line) {
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    trace(std::move(line));
}

void Log::trace(std::string line) {
    // Older lines go in one batch, so that a line costs the same however long the game has run.
    if (lines_.size() >= 2 * kKeptLines) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(kKeptLines));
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
