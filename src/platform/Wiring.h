// A component's wiring: its references into the scene in one struct, set by the scene's builder, checked once where
// the component sets itself up instead of guarding every use, and remapped when a template is copied. The struct
// names each reference once, in its `visit`, as needed (the component cannot work without it: checked) or optional
// (the component does without it, as tests' small worlds do):
//
//     struct Wiring {
//         Body* rb = nullptr;
//         AudioSource* woosh = nullptr;
//         template <class V>
//         void visit(V& v) { v.need(rb, "rb"); v.may(woosh, "woosh"); }
//     };
//     Wiring wiring;
//
// The copy of a template walks the same visit (ComponentOf::remapRefs), so a reference added to the struct cannot be
// missed by a second list.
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

// Walks a wiring and reports every needed reference that is not set.
class WiringCheck {
public:
    WiringCheck(std::string_view owner, Log& log) : owner_(owner), log_(log) {}
    template <class R>
    void need(const R& ref, const char* field) {
        ok_ = checkWired(static_cast<const void*>(ref), owner_, field, log_) && ok_;
    }
    template <class R>
    void may(const R&, const char*) {}
    bool ok() const { return ok_; }

private:
    std::string_view owner_;
    Log& log_;
    bool ok_ = true;
};

// Returns whether every needed reference of the wiring is set; reports, once each, those that are not.
template <class W>
bool checkWired(W& wiring, std::string_view owner, Log& log) {
    WiringCheck check(owner, log);
    wiring.visit(check);
    return check.ok();
}

}  // namespace lv
