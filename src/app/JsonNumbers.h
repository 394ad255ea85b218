// Numbers for the reports' JSON: a measure is printed to the places it is meaningful to, not to a float's last bit.
#pragma once
#include <cmath>

namespace lv {

// The value rounded to `places` decimals, as a double nlohmann-json prints in its shortest form (42.2, not
// 42.200000762939453).
inline double rounded(double value, int places) {
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

}  // namespace lv
