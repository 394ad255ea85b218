// Calls into the page's functions (web/pre.js) from the game's thread, which is the page's own.
#include "platform/web/PageActions.h"

#include <emscripten.h>

namespace lv::web {

void share(const std::string& text, const std::string& url) {
    EM_ASM(
        {
            Module.lvShare(UTF8ToString($0), UTF8ToString($1)).then(function(outcome) {
                console.log('lumivax share: ' + outcome);
            });
        },
        text.c_str(), url.c_str());
}

void openLink(const std::string& url) {
    EM_ASM({ Module.lvOpenLink(UTF8ToString($0)); }, url.c_str());
}

void noteReminder(double seconds, const std::string& text) {
    EM_ASM({ Module.lvRemind($0, UTF8ToString($1)); }, seconds, text.c_str());
}

}  // namespace lv::web
