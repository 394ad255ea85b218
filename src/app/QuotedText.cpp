// Quoting the user's text in error messages.
#include "app/QuotedText.h"

namespace lv {

std::string quotedText(std::string_view text, std::size_t most) {
    std::string out = "\"";
    const std::string_view shown = text.substr(0, most);
    for (const char c : shown) out += (c >= ' ' && c <= '~') ? c : '?';
    if (shown.size() < text.size()) out += "...";
    out += '"';
    return out;
}

}  // namespace lv
