// Which font files the labels are drawn with: asked of fontconfig (DejaVu Sans preferred, its Bold for bold),
// with the font paths chosen at build time as the fallback when fontconfig has no scalable answer.
#pragma once
#include <string>

namespace lv::sdl {

struct LabelFonts {
    std::string regular;
    std::string bold;
};

// Asks fontconfig now (reading its configuration afresh); each style it has no scalable, readable file for is
// the fallback given.
LabelFonts findLabelFonts(const std::string& fallbackRegular, const std::string& fallbackBold);

// The fonts the game draws with, asked once a process, the build-time paths as the fallback.
const LabelFonts& labelFonts();

}  // namespace lv::sdl
