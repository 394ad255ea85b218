// Running frames: a loop, or one frame per browser animation frame.
#include "platform/sdl/MainLoop.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lv::sdl {

#ifdef __EMSCRIPTEN__

namespace {
void oneFrame(void* arg) {
    auto& frame = *static_cast<std::function<bool()>*>(arg);
    if (!frame()) {
        emscripten_cancel_main_loop();
        frame = nullptr;  // what the game held goes now: the store closes and folds its log into the file
    }
}
}  // namespace

void runFrames(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls back into it after this function has thrown its stack away.
    static std::function<bool()> running;
    running = std::move(frame);
    // 0: at the display's rate (requestAnimationFrame); true: never return here, as a desktop loop would not.
    emscripten_set_main_loop_arg(oneFrame, &running, 0, true);
}

#else

void runFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace lv::sdl
