// Running the built program from a test, as a player's shell would: what it printed and how it exited.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lv::test {

struct ProgramRun {
    int exitCode = -1;   // -1: it did not exit normally (a crash, a signal) or could not start
    std::string output;  // what the chosen streams carried
};

// Which streams a run captures.
enum class Capture { Stdout, Stderr, Both };

// Runs `lumivax ARGS` through the shell. `before` goes in front of the program (`env X=1`, `cd DIR &&`).
inline ProgramRun runProgram(const std::string& args, Capture capture = Capture::Stdout, const std::string& before = "") {
    const char* redirect = capture == Capture::Stdout   ? " 2>/dev/null"
                           : capture == Capture::Stderr ? " 2>&1 >/dev/null"
                                                        : " 2>&1";
    const std::string command = before + (before.empty() ? "" : " ") + LV_EXE_PATH + " " + args + redirect;
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace lv::test
