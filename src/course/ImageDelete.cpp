// The start picture's removal.
#include "course/ImageDelete.h"

#include "platform/Scene.h"

namespace lv {

void ImageDelete::start() {
    scene().destroy(object(), lifetime);
}

}  // namespace lv
