// A widget's rectangle on the canvas from its anchor, offset, size and pivot.
#include "platform/RectTransform.h"

namespace lv {

Rect RectTransform::canvasRect() const {
    const Vec2 topLeft{anchor.x * kCanvasSize.x + position.x - pivot.x * size.x,
                       anchor.y * kCanvasSize.y + position.y - pivot.y * size.y};
    return {topLeft, topLeft + size};
}

}  // namespace lv
