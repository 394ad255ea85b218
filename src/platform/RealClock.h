// Real time for the platform services (ad loads, notices): seconds from an arbitrary start, never scaled or
// paused by the game. Tests hand in a clock of their own so nothing waits.
#pragma once
#include <chrono>
#include <functional>

namespace lv {

using RealClock = std::function<double()>;

inline RealClock steadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

}  // namespace lv
