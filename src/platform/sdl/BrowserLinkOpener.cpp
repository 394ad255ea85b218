// Handing an allowed address to the system browser through SDL.
#include "platform/sdl/BrowserLinkOpener.h"

#include <SDL.h>

namespace lv::sdl {

bool BrowserLinkOpener::launch(const std::string& address, std::string& why) {
    const std::string page = desktopAddress(address, webPagePattern_);
    if (SDL_OpenURL(page.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
}

}  // namespace lv::sdl
