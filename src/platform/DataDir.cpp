// The data directory: the XDG base-directory rule for a game's own data.
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lv {

namespace {
constexpr const char* kGameDir = "lumivax";
}

std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored: it would move with the working directory.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / kGameDir;
    if (!home || !*home) {
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    if (!home || !*home) return std::filesystem::path(".") / ".lumivax";
    return std::filesystem::path(home) / ".local" / "share" / kGameDir;
}

std::filesystem::path defaultDataDir() {
    return dataDirFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace lv
