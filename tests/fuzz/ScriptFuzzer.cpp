// Fuzzes the --script reader with arbitrary bytes as the file: it must give a source or one clear message, never
// crash, hang or read past what it was given.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path: the bytes go into a file that lives in memory only.
    static const int fd = memfd_create("lumivax-script", 0);
    if (fd < 0) std::abort();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    std::string error;
    auto source = lv::loadScript(path, error);
    // Exactly one of the two: a script, or a message that names the file.
    if (source ? !error.empty() : error.find(path) == std::string::npos) std::abort();
    // A message is one line.
    if (error.find('\n') != std::string::npos) std::abort();
    return 0;
}
