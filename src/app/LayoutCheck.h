// The layout check over a widget map: what a player would see as a fault of the screen's layout, in words.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lv {

// Margins a button or a label's text keeps from the screen's edges, in canvas pixels (540 x 960).
inline constexpr float kSafeMarginX = 12.0f;
inline constexpr float kSafeMarginY = 12.0f;

// The faults of one widget map (as dumpUi writes it): a button shown with nothing over it that takes no presses;
// a button the banner covers, or that another widget covers
// in part (one that takes presses, or a label or picture drawn over it); a label's text wider than its box or
// wrapped past it; a button or a label's text outside the safe margins, or a picture outside the screen. Widgets
// their animators have faded out are not seen. Each fault is one sentence naming the widgets.
std::vector<std::string> layoutFaults(const nlohmann::json& map);

}  // namespace lv
