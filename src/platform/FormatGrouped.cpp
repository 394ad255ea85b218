// Digit grouping for numbers on labels.
#include "platform/FormatGrouped.h"

namespace lv {

// Copies the digits left to right, adding a comma wherever a multiple of three remains: 1234567
// becomes 1,234,567.
std::string formatGrouped(long long value) {
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest long long, whose positive counterpart does
    // not fit.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return negative ? "-" + out : out;
}

}  // namespace lv
