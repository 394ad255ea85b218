// What the web page does for the game where a phone's system would: the share sheet, links, reminders. Built into
// the browser build only; the page's side is in web/pre.js.
#pragma once
#include <cstdint>
#include <string>

namespace lv::web {

// True when the browser has a share sheet (navigator.share); without one a share goes to the clipboard.
bool hasShareSheet();
// Offers `title` and `text` to the browser's share sheet where it has one, else copies `clipboardText`. The
// outcome ("shared", "cancelled", "copied", "failed") is known later, in the page: it is written to the console
// as "lumivax share: <outcome>".
void share(const std::string& title, const std::string& text, const std::string& clipboardText);
// Opens the address in a new tab; the game's page stays where it is.
void openLink(const std::string& url);
// A page cannot wake itself up later: a reminder is noted in the page (Module.lvReminders), nothing more.
void noteReminder(std::int32_t id, std::int64_t delaySeconds, const std::string& title, const std::string& message);
// Forgets the reminders noted so far.
void clearReminders();
// A buzz of the phone (navigator.vibrate); false where the browser has none (desktop browsers, iOS Safari).
bool vibrate(int milliseconds);
// Holds the screen on (the Wake Lock API) or lets it go; the page takes the lock again when it is shown again.
void keepScreenOn(bool on);
// Tells the page the language the game speaks (its code, "de"): the page's own texts (the loading screen, "Turn
// your phone") follow it, and the next visit's loading screen speaks it from the start (not kept by a scratch
// page, ?dump).
void speakLanguage(const std::string& code);

}  // namespace lv::web
