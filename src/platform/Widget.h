// What every interface widget has: a rectangle on the canvas, a depth, and whether it counts for the
// "is the pointer over a widget" test.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace lv {

class Widget : public Component {
public:
    RectTransform rect;
    bool raycastTarget = true;  // counts for the "pointer over a widget" test
    int sortingOrder = 0;

    Rect canvasRect() const { return rect.canvasRect(); }
    // Shown: enabled and on an active object.
    bool shown() const { return isActiveAndEnabled(); }
};

}  // namespace lv
