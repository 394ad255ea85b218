// Quoting what the user wrote inside an error message: short, printable, and never the whole of a huge input.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace lv {

// `text` in double quotes, cut to `most` characters (with "..." after a cut), control characters and bytes
// outside ASCII shown as '?'.
std::string quotedText(std::string_view text, std::size_t most = 80);

}  // namespace lv
