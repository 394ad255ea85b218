// Checking a component's wiring once, where it is set up, instead of guarding every use of a reference.
#pragma once
#include <cassert>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace lv {

// A reference the scene must set and did not is a fault in the scene, not in play: it fails an assert in debug
// builds (tests run one), and in a release build it is written to the debug log once and the caller goes on
// without what needs it. Returns whether the reference is set.
inline bool checkWired(const void* reference, std::string_view owner, std::string_view field, Log& log) {
    if (reference) return true;
    log.debug(std::string("wiring: ") + std::string(owner) + "." + std::string(field) + " is not set");
    assert(!"a component's reference is not wired");
    return false;
}

}  // namespace lv
