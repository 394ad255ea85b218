// How big a label's text is drawn: the same fonts, sizes and wrapping the widget pass draws with, measured
// without a renderer, so the widget map can say where each label's text stands and whether it fits its box.
#pragma once
#include <SDL_ttf.h>

#include <array>
#include <string>
#include <unordered_map>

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

// With the player's larger text a label is drawn up to this many times its size, as far as its box has room: a
// line stays one line within the box's width and height, and wrapped text still fits the box's height. Never
// smaller than its own size.
constexpr float kLargerText = 1.25f;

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
    // The label's text as drawn at this canvas scale (view pixels per canvas pixel), with or without the
    // player's larger text.
    DrawnText label(const Label& label, float canvasScale, bool largerText = false);
    // The font size in view pixels the label is drawn at.
    int drawnPx(const Label& label, float canvasScale, bool largerText);

private:
    TTF_Font* font(int px, bool bold);
    // The text's size at `px`, one line (wrapPx 0) or wrapped at wrapPx; false without a font.
    bool size(const std::string& text, int px, bool bold, int wrapPx, int& w, int& h);
    int largerPx(const Label& label, int px, int boxW, int boxH);
    std::unordered_map<std::string, int> larger_;  // the larger size found for a label's text, size and box
    std::array<TTF_Font*, 2> faces_{};
    std::array<int, 2> sizes_{};
    bool fontsOk_ = false;
    bool ttfStarted_ = false;
};

}  // namespace lv::sdl
