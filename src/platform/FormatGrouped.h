// Numbers as English labels show them: digit grouping, no decimals ("12,345"). formatNumber (Language.h) writes
// them in any language.
#pragma once
#include <string>

namespace lv {

std::string formatGrouped(long long value);

}  // namespace lv
