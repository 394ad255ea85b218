// Asking the environment and SDL which languages the player reads.
#include "platform/sdl/SystemLocales.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/Language.h"

namespace lv::sdl {

std::vector<std::string> systemLocales() {
    std::vector<std::string> out;
#ifndef __EMSCRIPTEN__
    // A page's environment is made up by the runtime; a desktop's is the player's own choice.
    out = environmentLocales([](const char* name) { return std::getenv(name); });
#endif
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? "_" + std::string(l->country) : std::string()));
        SDL_free(locales);
    }
    return out;
}

}  // namespace lv::sdl
