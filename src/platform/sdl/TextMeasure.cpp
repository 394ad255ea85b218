// Measuring label text with the drawing's own fonts.
#include "platform/sdl/TextMeasure.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/LabelFonts.h"

namespace lv::sdl {

// Works out how large a label's text is drawn, using SDL_ttf without a renderer. label() asks
// drawnPx() for the font size, which may search for a larger one through largerPx() and remembers
// the answer, and then measures the text at that size. One face per style is shared and resized in
// place, so font() has to be called for the wanted size before each measurement. If either face
// fails to open, sizes come back as zero.
TextMeasure::TextMeasure() {
    if (TTF_Init() != 0) return;
    ttfStarted_ = true;
    for (int bold : {0, 1}) {
        faces_[bold] = TTF_OpenFont((bold ? labelFonts().bold : labelFonts().regular).c_str(), 12);
        if (faces_[bold]) TTF_SetFontHinting(faces_[bold], TTF_HINTING_LIGHT);
        sizes_[bold] = 12;
    }
    fontsOk_ = faces_[0] && faces_[1];
}

// Faces are closed before the engine stops. TTF_Init is counted, so only a successful start is
// given back.
TextMeasure::~TextMeasure() {
    for (TTF_Font* f : faces_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextMeasure::font(int px, bool bold) {
    if (!fontsOk_) return nullptr;
    px = std::clamp(px, 4, 400);
    const int i = bold ? 1 : 0;
    // The recorded size changes only on success, so a failed change yields null below instead of a
    // face at the wrong size.
    if (sizes_[i] != px && TTF_SetFontSize(faces_[i], px) == 0) sizes_[i] = px;
    return sizes_[i] == px ? faces_[i] : nullptr;
}

bool TextMeasure::size(const std::string& text, int px, bool bold, int wrapPx, int& w, int& h) {
    TTF_Font* f = font(px, bold);
    if (!f) return false;
    // A single line can be measured without drawing it; wrapped or broken text is rendered, and
    // its picture's size is taken.
    if (wrapPx <= 0 && text.find('\n') == std::string::npos) return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrapPx)));
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

// Finds the largest size from px up to the limit at which the text fits its box. Sizes are tried
// from the top down, and wrapped text is rendered at each try, so drawnPx() keeps the result.
int TextMeasure::largerPx(const Label& label, int px, int boxW, int boxH) {
    int w = 0, h = 0;
    if (!size(label.text, px, label.bold, 0, w, h) || w <= 0 || h <= 0) return px;
    const int most = static_cast<int>(std::lround(static_cast<float>(px) * kLargerText));
    const bool breaks = label.text.find('\n') != std::string::npos;
    if (!breaks && (label.oneLine || labelWrapPx(w, boxW) == 0)) {
        // One line: as large as the box holds it, and still one line (the width does not grow quite in step
        // with the size, so the size found is checked and stepped down until it fits).
        const float room =
            std::min(static_cast<float>(boxW) / static_cast<float>(w), static_cast<float>(boxH) / static_cast<float>(h));
        // At size 20, text 100 by 24 in a box 112 by 40 has room for 1.12 times, so the search
        // starts at 22. The clamp keeps px as the least, even if the text already overflows.
        int grown = std::clamp(static_cast<int>(std::floor(static_cast<float>(px) * room)), px, most);
        while (grown > px && (!size(label.text, grown, label.bold, 0, w, h) || w > boxW || h > boxH)) --grown;
        return grown;
    }
    // Wrapped: larger while the wrapped text still fits the box's height.
    for (int grown = most; grown > px; --grown)
        if (size(label.text, grown, label.bold, breaks ? 0 : boxW, w, h) && h <= boxH && w <= boxW + 2) return grown;
    // Nothing larger fitted. The label's own size is given untested, even when it overflows too.
    return px;
}

int TextMeasure::drawnPx(const Label& label, float canvasScale, bool largerText) {
    const int px = std::max(4, static_cast<int>(std::lround(label.fontSize * canvasScale)));
    if (!largerText || label.text.empty() || !fontsOk_) return px;
    const Vec2 box = label.canvasRect().size() * canvasScale;
    const int boxW = static_cast<int>(box.x), boxH = static_cast<int>(box.y);
    std::string key = label.text;
    // The zero byte keeps digits at the end of the text from running into the numbers after it.
    // The canvas scale needs no place in the key, as px and the box already carry it.
    key += '\0';
    key += std::to_string(px) + "/" + std::to_string(boxW) + "x" + std::to_string(boxH) + (label.bold ? "b" : "") +
           (label.oneLine ? "1" : "");
    if (const auto found = larger_.find(key); found != larger_.end()) return found->second;
    // A long session sees many texts (the count-ups); what was found is cheap to find again.
    if (larger_.size() > 4096) larger_.clear();
    const int grown = largerPx(label, px, boxW, boxH);
    larger_.emplace(std::move(key), grown);
    return grown;
}

DrawnText TextMeasure::label(const Label& label, float canvasScale, bool largerText) {
    DrawnText out;
    if (label.text.empty()) return out;
    const int px = drawnPx(label, canvasScale, largerText);
    // drawnPx() may leave the shared face at the last size it tried, so the size is set again
    // before measuring.
    TTF_Font* f = font(px, label.bold);
    if (!f) return out;
    const int boxPx = static_cast<int>(label.canvasRect().size().x * canvasScale);
    const bool breaks = label.text.find('\n') != std::string::npos;
    int w = 0, h = 0;
    // Text with line breaks skips this, leaving w at 0, and is measured from its picture below.
    if (!breaks && TTF_SizeUTF8(f, label.text.c_str(), &w, &h) != 0) return out;
    if (label.oneLine && !breaks) {
        const float scale = labelOneLineScale(w, boxPx);
        out.w = static_cast<int>(std::lround(w * scale));
        out.h = static_cast<int>(std::lround(h * scale));
        out.lines = 1;
        return out;
    }
    const int wrapPx = breaks ? 0 : labelWrapPx(w, boxPx);
    if (breaks || wrapPx > 0) {
        // A wrapped text's size is the size of its picture: made once here and let go.
        SDL_Surface* s =
            TTF_RenderUTF8_Blended_Wrapped(f, label.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPx));
        if (!s) return out;
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
        // Line breaks written in the text do not count as wrapping.
        out.wrapped = wrapPx > 0;
    }
    out.w = w;
    out.h = h;
    // The height need not be an exact multiple of the line step, so it is rounded: 50 over 24
    // gives 2 lines. The inner limit avoids dividing by zero.
    out.lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / std::max(1, TTF_FontLineSkip(f)))));
    return out;
}

}  // namespace lv::sdl
