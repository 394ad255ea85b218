// A button: pressed by the pointer going down over it, fired when the pointer is released still over it.
#pragma once
#include <functional>

#include "platform/Widget.h"

namespace lv {

class Button : public ComponentOf<Button, Widget> {
public:
    std::function<void(Button&)> onPress;  // called when a press is released over the button
    bool interactable = true;
    bool held() const { return held_; }  // drawn pressed

private:
    friend class UiSystem;
    bool held_ = false;
};

}  // namespace lv
