// Clean-up below the view.
#include "course/CleanUp.h"

#include "course/CameraMover.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lv {

void CleanUp::update() {
    const float limit = CameraMover::cameraPos.y - CameraMover::cameraHeight / 2.0f - margin;
    if (object().position().y < limit) scene().destroy(object());
}

}  // namespace lv
