// Timed touches read from a text file, replayed for reproducible scenarios and bug reports.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "app/InputSource.h"

namespace lv {

// A script is a small hand-written or recorded file: anything past these limits is a mistake, not a script.
constexpr std::size_t kMaxScriptLineBytes = 4 * 1024;
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Lines: time in seconds, then down/move/up with x and y as fractions of the screen (a finger), or a key or pad
// event: "key down|up NAME", "pad down|up NAME", "pad stick X Y", "pad add", "pad remove" (the names as the flight
// recorder writes them, platform/Controls.h). Null with a message on a mistake,
// and on a file that cannot be read to its end (a directory, a failing device) or is past the limits.
std::unique_ptr<InputSource> loadScript(const std::string& path, std::string& error);

}  // namespace lv
