// The game's debug log of text lines, and the queue on which platform services hand events to the main loop.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace lv {

class Log {
public:
    // The log outlives every scene, so it keeps only the latest lines: between kKeptLines and twice as many.
    static constexpr std::size_t kKeptLines = 1000;

    void debug(std::string line);
    // A line for the log alone: kept like any other, never echoed (--verbose), since it comes many times a
    // second and says nothing to a person reading the terminal.
    void trace(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool echo = false;  // also print each line on stderr

private:
    std::vector<std::string> lines_;
};

// Services may work on other threads; nothing of theirs touches game state except through this queue,
// which the main loop drains at a fixed point of every frame.
class ServiceQueue {
public:
    void post(std::function<void()> event);
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> events_;
};

}  // namespace lv
