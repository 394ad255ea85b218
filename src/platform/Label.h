// A line (or lines) of text on the canvas, aligned in its rectangle and wrapped when it is too wide.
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
    Label() { raycastTarget = false; }
};

}  // namespace lv
