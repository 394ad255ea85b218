// Timed touches read from a text file, replayed for reproducible scenarios and bug reports.
#pragma once
#include <memory>
#include <string>

#include "app/InputSource.h"

namespace lv {

// Lines: time in seconds, down/move/up, x and y as fractions of the screen. Null with a message on a mistake.
std::unique_ptr<InputSource> loadScript(const std::string& path, std::string& error);

}  // namespace lv
