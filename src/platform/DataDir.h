// Where the game keeps its files (the preference store) unless the command line names a directory.
#pragma once
#include <filesystem>

namespace lv {

// $XDG_DATA_HOME/lumivax when that is set to an absolute path, else $HOME/.local/share/lumivax.
// The app's --data-dir DIR option, when given, is used instead.
std::filesystem::path defaultDataDir();

// The same rule on given values (null or empty means unset), so it can be checked without touching the
// environment. Without a home directory it falls back to the account's home from the system, then to
// ".lumivax" in the working directory.
std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home);

}  // namespace lv
