// Handing a shared text to the page's share sheet or clipboard.
#include "platform/web/PageShareService.h"

#include "platform/web/PageActions.h"

namespace lv::web {

std::optional<std::string> PageShareService::send(const std::string& subject, const std::string& text, std::string&) {
    // The sheet is its own feedback, as on a phone; the clipboard says nothing, so the game does.
    const bool sheet = hasShareSheet();
    web::share(subject, text, clipboardText(subject, text));
    return std::string(sheet ? "" : kCopied);
}

}  // namespace lv::web
