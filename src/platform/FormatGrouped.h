// Numbers as labels show them: digit grouping, no decimals ("12,345").
#pragma once
#include <string>

namespace lv {

std::string formatGrouped(long long value);

}  // namespace lv
