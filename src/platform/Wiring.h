// Checking a component's wiring once, where it is set up, instead of guarding every use of a reference.
#pragma once
#include <cassert>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace lv {

// A fault in the scene rather than in play (a reference left unset, a name nothing answers to): it fails an
// assert in debug builds (tests run one), and in a release build it is written to the debug log and the caller
// goes on without what it lacks.
inline void sceneFault(Log& log, const std::string& what) {
    log.debug("scene fault: " + what);
    assert(!"a fault in the scene's wiring; see the debug log");
}

// Returns whether the reference the scene must set is set; reports it once where it is not.
inline bool checkWired(const void* reference, std::string_view owner, std::string_view field, Log& log) {
    if (reference) return true;
    sceneFault(log, std::string(owner) + "." + std::string(field) + " is not set");
    return false;
}

}  // namespace lv
