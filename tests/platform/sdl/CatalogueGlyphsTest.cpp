// The fonts the labels are drawn with hold a glyph for every letter of every language's texts (the accents,
// ß, ç, ã, õ, ¿, ¡, the no-break space), in the regular and the bold face: none would be drawn as a box.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/Text.h"
#include "platform/sdl/LabelFonts.h"

namespace lv {
namespace {

// The code points of a UTF-8 text (the catalogue's are well formed: the catalogue test checks it).
std::u32string codePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

TEST(CatalogueGlyphs, TheLabelFontsDrawEveryLetterOfEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const std::string& file : {sdl::labelFonts().regular, sdl::labelFonts().bold}) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
        std::u32string missing;
        for (const std::string_view entry : catalogueEntries())
            for (const LanguageDef& d : kLanguages)
                for (const char32_t c : codePoints(*catalogueEntry(d.language, entry)))
                    if (c >= 0x20 && c != '|' && !TTF_GlyphIsProvided32(font, c) && missing.find(c) == std::u32string::npos)
                        missing.push_back(c);
        for (const char32_t c : missing) ADD_FAILURE() << file << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace lv
