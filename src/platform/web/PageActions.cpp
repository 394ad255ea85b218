// Calls into the page's functions (web/pre.js) from the game's thread, which is the page's own.
#include "platform/web/PageActions.h"

#include <emscripten.h>

namespace lv::web {

// Each function runs a piece of JavaScript in the page, synchronously, and most only forward their
// arguments to a function on Module. Strings cross as pointers that UTF8ToString copies during the
// call, so they need not outlive it, even where the page finishes later. Yes-or-no answers come
// back as 1 or 0.
bool hasShareSheet() {
    return EM_ASM_INT({ return navigator.share ? 1 : 0; }) != 0;
}

void share(const std::string& title, const std::string& text, const std::string& clipboardText) {
    EM_ASM(
        {
            Module.lvShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)).then(function(outcome) {
                console.log('lumivax share: ' + outcome);
            });
        },
        title.c_str(), text.c_str(), clipboardText.c_str());
}

void openLink(const std::string& url) {
    EM_ASM({ Module.lvOpenLink(UTF8ToString($0)); }, url.c_str());
}

void noteReminder(std::int32_t id, std::int64_t delaySeconds, const std::string& title, const std::string& message) {
    // The delay goes over as a double, JavaScript's own number type, which holds whole seconds
    // exactly up to 2^53.
    EM_ASM({ Module.lvRemind($0, $1, UTF8ToString($2), UTF8ToString($3)); }, id, static_cast<double>(delaySeconds), title.c_str(),
           message.c_str());
}

void clearReminders() {
    // Setting the length to 0 empties the same array in place, so other references to it see it
    // empty too.
    EM_ASM({ Module.lvReminders.length = 0; });
}

bool vibrate(int milliseconds) {
    return EM_ASM_INT({ return Module.lvVibrate($0) ? 1 : 0; }, milliseconds) != 0;
}

void keepScreenOn(bool on) {
    EM_ASM({ Module.lvKeepScreenOn(Boolean($0)); }, on ? 1 : 0);
}

void speakLanguage(const std::string& code) {
    EM_ASM(
        {
            if (window.lvSpeak) window.lvSpeak(UTF8ToString($0), !Module.lvScratch);
        },
        code.c_str());
}

}  // namespace lv::web
