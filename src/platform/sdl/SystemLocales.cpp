// Asking the environment, the page and SDL which languages the player reads.
#include "platform/sdl/SystemLocales.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Language.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lv::sdl {

std::vector<std::string> systemLocales() {
    std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
    // The page's navigator.languages ("de-DE,de,en"): language tags are ASCII. The page's environment variables
    // are made up by the runtime, and its SDL is built without its locale part, so the page is asked itself.
    char tags[512] = {};
    EM_ASM(
        {
            var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
            var joined = list.join(",");
            var n = Math.min(joined.length, $1 - 1);
            for (var i = 0; i < n; i++) HEAPU8[$0 + i] = joined.charCodeAt(i) & 0x7F;
        },
        tags, static_cast<int>(sizeof tags));
    std::string list(tags);
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) out.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
#else
    // A desktop's environment is the player's own choice.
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
