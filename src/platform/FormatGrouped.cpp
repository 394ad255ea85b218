// Digit grouping for numbers on labels.
#include "platform/FormatGrouped.h"

#include "platform/Language.h"

namespace lv {

std::string formatGrouped(long long value) {
    return formatNumber(Language::English, value);
}

}  // namespace lv
