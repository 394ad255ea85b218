// The frame loop's driver: a plain loop on the desktop, the browser's animation frames in a web page.
#pragma once
#include <functional>

namespace lv::sdl {

// Calls `frame` once per displayed frame until it returns false. On the desktop it returns then. In a web page
// it never returns: a page draws only after its code hands control back to the browser, so `frame` runs from
// the browser's animation-frame callback after the caller's stack is gone, and must own all it uses.
void runFrames(std::function<bool()> frame);

}  // namespace lv::sdl
