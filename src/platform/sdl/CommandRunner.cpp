// Spawning helper programs from an argument vector, their output discarded, their failures reported.
#include "platform/sdl/CommandRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

// Runs queued commands one at a time on a worker thread, giving each child this process's
// environment. run() appends under mutex_ and wakes work(), which takes the oldest command,
// releases the lock while the child runs, and reports a failure through onFailure_. The destructor
// lets the queue drain before it joins, so it can block for as long as the remaining commands
// take.
extern char** environ;

namespace lv::sdl {

namespace {

// For messages only: joining with spaces loses where one argument ends and the next starts.
std::string describe(const std::vector<std::string>& argv) {
    std::string out;
    for (const std::string& a : argv) out += (out.empty() ? "" : " ") + a;
    return out;
}

// Empty on success, else why not.
std::string spawnAndWait(const std::vector<std::string>& argv) {
    if (argv.empty()) return "empty command";
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null. The other pointers reach into
    // argv's strings, which must stay unchanged until the call returns.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno, so that result is what gets
    // described.
    if (spawned != 0) return std::string("cannot start: ") + std::strerror(spawned);
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only other errors end it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::string("cannot wait: ") + std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    return "killed by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

// The thread starts using the lock, queue and flag at once, so thread_ must stay the last member
// declared in the class.
CommandRunner::CommandRunner(std::function<void(std::string)> onFailure)
    : onFailure_(std::move(onFailure)), thread_([this] { work(); }) {}

CommandRunner::~CommandRunner() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CommandRunner::run(std::vector<std::string> argv) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(argv));
    }
    wake_.notify_all();
}

void CommandRunner::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nothing left to run
        const std::vector<std::string> argv = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked while the child runs, so run() never waits for a helper program to finish.
        lock.unlock();
        const std::string why = spawnAndWait(argv);
        if (!why.empty() && onFailure_) onFailure_(describe(argv) + ": " + why);
        lock.lock();
    }
}

bool CommandRunner::onPath(const std::string& program, const char* path) {
    // A name with a slash is refused because it would be a path, not a name to look up in the
    // directories.
    if (!path || !*path || program.empty() || program.find('/') != std::string::npos) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;  // an empty entry means the working directory: never trusted here
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace lv::sdl
