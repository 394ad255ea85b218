// Keeps the command line's output files off the files the game keeps its progress in.
#pragma once
#include <string>

#include "app/Options.h"

namespace lv {

// False, with a message naming the option and the file, when an output (--events, --screenshot, --course-map)
// would write over one of the data directory's own files: the store, its log and shared-memory files, the lock or
// the reminders. Checked before anything is opened, so a refused start has touched nothing.
bool outputsClearOfDataDir(const AppOptions& options, std::string& error);

}  // namespace lv
