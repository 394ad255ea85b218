// How big a label's text is drawn: the same fonts, sizes and wrapping the widget pass draws with, measured
// without a renderer, so the widget map can say where each label's text stands and whether it fits its box.
#pragma once
#include <SDL_ttf.h>

#include <array>
#include <string>

#include "platform/Label.h"

namespace lv::sdl {

// A label's text is wrapped at its box's width only when one line is wider than the box (with two pixels'
// grace); the pass and the measure both decide by this.
inline int labelWrapPx(int oneLineW, int boxPx) {
    return boxPx > 8 && oneLineW > boxPx + 2 ? boxPx : 0;
}
// A label kept on one line is drawn at this fraction of its size instead: just as wide as its box. It takes no
// grace: a pixel or two over the box is a pixel or two past the box's edge at a smaller window's scale.
inline float labelOneLineScale(int oneLineW, int boxPx) {
    return boxPx > 8 && oneLineW > boxPx ? static_cast<float>(boxPx) / static_cast<float>(oneLineW) : 1.0f;
}

struct DrawnText {
    int w = 0, h = 0;  // pixels of the view
    int lines = 0;     // 0: no text or no font
    bool wrapped = false;
};

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    bool ok() const { return fontsOk_; }
    // The label's text as drawn at this canvas scale (view pixels per canvas pixel).
    DrawnText label(const Label& label, float canvasScale);

private:
    TTF_Font* font(int px, bool bold);
    std::array<TTF_Font*, 2> faces_{};
    std::array<int, 2> sizes_{};
    bool fontsOk_ = false;
    bool ttfStarted_ = false;
};

}  // namespace lv::sdl
