// The tour: every screen and state a player can reach, visited by touch in a headless game at several window
// sizes, each written as a screenshot and a widget map, with a gallery page of them all for a designer.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Language.h"
#include "platform/Settings.h"

namespace lv {

// A window the tour plays in: its id names its folder in the gallery.
struct TourWindow {
    std::string id;
    std::string caption;
    int width = 0, height = 0;
};

// 540x960, 1080x1920, a tall phone (390 x 844 points at twice the density), a 9:21 phone and a landscape window.
const std::vector<TourWindow>& tourWindows();

// Visits every screen in each window, in the language given (else English), writing DIR/<window id>/<screen id>.png and .json
// (the widget map, with the window's and the view's size) and DIR/index.html. The visits play with data dirs of their own in a
// scratch directory, never the player's. 0 on success; 1 with a message on stderr naming the screen and the step that could not
// be reached, or a file that could not be written.
int runTour(const std::filesystem::path& dir, const Settings& settings, std::optional<Language> language = std::nullopt);

}  // namespace lv
