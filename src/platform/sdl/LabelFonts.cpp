// Finding the label fonts through fontconfig, so the game uses the fonts the desktop has installed wherever
// they live, and still finds the build machine's files on a system without a fontconfig setup.
#include "platform/sdl/LabelFonts.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#endif

#ifndef LV_FONT_PATH
#define LV_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif
#ifndef LV_FONT_BOLD_PATH
#define LV_FONT_BOLD_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace lv::sdl {

#ifdef __EMSCRIPTEN__

// A web page has no fontconfig and no system fonts it may read: its fonts are the files packed into the page's
// data, at the paths the build gave.
LabelFonts findLabelFonts(const std::string& fallbackRegular, const std::string& fallbackBold) {
    return {fallbackRegular, fallbackBold};
}

#else

namespace {

// The file fontconfig matches to DejaVu Sans at `weight`, or empty when its best match is not a scalable font
// file that can be read (a bitmap font does not scale to the sizes labels are drawn at).
std::string match(FcConfig* config, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    std::string file;
    if (found) {
        FcChar8* path = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetBool(found, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable &&
            ::access(reinterpret_cast<const char*>(path), R_OK) == 0)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

LabelFonts findLabelFonts(const std::string& fallbackRegular, const std::string& fallbackBold) {
    LabelFonts fonts{fallbackRegular, fallbackBold};
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return fonts;
    if (std::string f = match(config, FC_WEIGHT_REGULAR); !f.empty()) fonts.regular = std::move(f);
    if (std::string f = match(config, FC_WEIGHT_BOLD); !f.empty()) fonts.bold = std::move(f);
    FcConfigDestroy(config);
    return fonts;
}

#endif

const LabelFonts& labelFonts() {
    static const LabelFonts fonts = findLabelFonts(LV_FONT_PATH, LV_FONT_BOLD_PATH);
    return fonts;
}

}  // namespace lv::sdl
