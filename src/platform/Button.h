// A button: pressed by the pointer going down over it, fired when the pointer is released still over it.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/Widget.h"

namespace lv {

class Button : public ComponentOf<Button, Widget> {
public:
    std::function<void(Button&)> onPress;  // called when a press is released over the button
    bool interactable = true;
    // What the keyboard's and the pad's screen keys press besides the focused button: Escape or B presses the
    // frontmost button that answers "back" (a panel's back, the pause button), Start or a shoulder the frontmost
    // that answers "pause".
    static constexpr std::uint8_t kBack = 1, kPause = 2;
    std::uint8_t answers = 0;
    bool held() const { return held_; }  // drawn pressed

private:
    friend class UiSystem;
    bool held_ = false;
};

}  // namespace lv
