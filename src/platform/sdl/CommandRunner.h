// Runs desktop helper programs (the reminder's systemd-run and systemctl) on a thread of its own, one after
// another, so the game never waits for them. A command is an argument vector handed to the program as it is:
// no shell ever reads it, so no text in it (a reminder's title, say) can become a command.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lv::sdl {

class CommandRunner {
public:
    // `onFailure` gets a line naming the command and why it failed; it is called on the runner's thread.
    explicit CommandRunner(std::function<void(std::string)> onFailure);
    // Runs what is still waiting, then stops.
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    void run(std::vector<std::string> argv);

    // True when `program` is an executable file in one of the directories of `path` (a PATH value).
    static bool onPath(const std::string& program, const char* path);

private:
    void work();

    std::function<void(std::string)> onFailure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<std::string>> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lv::sdl
