// Measuring label text with the drawing's own fonts.
#include "platform/sdl/TextMeasure.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/LabelFonts.h"

namespace lv::sdl {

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

TextMeasure::~TextMeasure() {
    for (TTF_Font* f : faces_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextMeasure::font(int px, bool bold) {
    if (!fontsOk_) return nullptr;
    px = std::clamp(px, 4, 400);
    const int i = bold ? 1 : 0;
    if (sizes_[i] != px && TTF_SetFontSize(faces_[i], px) == 0) sizes_[i] = px;
    return sizes_[i] == px ? faces_[i] : nullptr;
}

DrawnText TextMeasure::label(const Label& label, float canvasScale) {
    DrawnText out;
    if (label.text.empty()) return out;
    const int px = std::max(4, static_cast<int>(std::lround(label.fontSize * canvasScale)));
    TTF_Font* f = font(px, label.bold);
    if (!f) return out;
    const int boxPx = static_cast<int>(label.canvasRect().size().x * canvasScale);
    const bool breaks = label.text.find('\n') != std::string::npos;
    int w = 0, h = 0;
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
        out.wrapped = wrapPx > 0;
    }
    out.w = w;
    out.h = h;
    out.lines = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / std::max(1, TTF_FontLineSkip(f)))));
    return out;
}

}  // namespace lv::sdl
