// Clean-up below the view.
#include "course/CleanUp.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

void CleanUp::update() {
    // With the camera at 20 and a view 10 high the limit is 10; an object exactly there stays.
    const float limit = runState(scene()).camera().cameraPos.y - runState(scene()).camera().cameraHeight / 2.0f - margin;
    if (object().position().y < limit) scene().destroy(object());
}

}  // namespace lv
