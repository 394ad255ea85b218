// What the web page does for the game where a phone's system would: the share sheet, links, reminders. Built into
// the browser build only; the page's side is in web/pre.js.
#pragma once
#include <string>

namespace lv::web {

// The browser's share sheet where it has one, else the text (and address) copied to the clipboard. The outcome
// ("shared", "cancelled", "copied", "failed") is known later, in the page: it is written to the console.
void share(const std::string& text, const std::string& url);
// Opens the address in a new tab; the game's page stays where it is.
void openLink(const std::string& url);
// A page cannot wake itself up later: the reminder is noted in the page (Module.lvReminders), nothing more.
void noteReminder(double seconds, const std::string& text);

}  // namespace lv::web
