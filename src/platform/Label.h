// A line (or lines) of text on the canvas, aligned in its rectangle and wrapped when it is too wide (or, kept on
// one line, made smaller to fit).
#pragma once
#include <string>

#include "platform/Colour.h"
#include "platform/Language.h"
#include "platform/Text.h"
#include "platform/Widget.h"

namespace lv {

enum class TextAlign { Left, Centre, Right };

class Label : public ComponentOf<Label, Widget> {
public:
    std::string text;        // as shown
    float fontSize = 32.0f;  // canvas pixels
    Colour colour = Colour::white();
    TextAlign align = TextAlign::Centre;
    bool bold = false;
    bool glow = true;
    // Kept on one line: a text wider than the box is drawn smaller to fit it, never wrapped.
    bool oneLine = false;
    Label() { raycastTarget = false; }

    // Shows a text in the scene's language and keeps it, so that a change of language writes it again.
    void say(Text what);
    // What the label says, in the catalogue's words; empty when its text was written straight.
    const Text& said() const { return said_; }
    // After a change of language: the text said is written in the new one. A text written straight into `text`
    // since (a name, a message from outside) stays as it is.
    void relabel(Language before, Language now);

private:
    Text said_;
};

}  // namespace lv
