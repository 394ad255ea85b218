// Putting a shared text on the system clipboard through SDL.
#include "platform/sdl/ClipboardShareService.h"

#include <SDL.h>

namespace lv::sdl {

std::optional<std::string> ClipboardShareService::send(const std::string& subject, const std::string& text, std::string& why) {
    if (SDL_SetClipboardText(clipboardText(subject, text).c_str()) == 0) return std::string(kCopied);
    why = SDL_GetError();
    return std::nullopt;
}

}  // namespace lv::sdl
