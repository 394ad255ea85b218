// The locales the system prefers, most preferred first: on a desktop the environment's (as gettext reads it),
// then what SDL knows of the system's settings; in a browser the page's navigator.languages, through SDL.
#pragma once
#include <string>
#include <vector>

namespace lv::sdl {

std::vector<std::string> systemLocales();

}  // namespace lv::sdl
