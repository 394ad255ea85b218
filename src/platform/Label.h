// A line (or lines) of text on the canvas, aligned in its rectangle and wrapped when it is too wide (or, kept on
// one line, made smaller to fit).
#pragma once
#include <string>

#include "platform/Colour.h"
#include "platform/Widget.h"

namespace lv {

enum class TextAlign { Left, Centre, Right };

class Label : public ComponentOf<Label, Widget> {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas pixels
    Colour colour = Colour::white();
    TextAlign align = TextAlign::Centre;
    bool bold = false;
    bool glow = true;
    // Kept on one line: a text wider than the box is drawn smaller to fit it, never wrapped.
    bool oneLine = false;
    Label() { raycastTarget = false; }
};

}  // namespace lv
