// The camera, the course templates and the side boundaries.
#include "platform/Drawables.h"
#include "scene/GameScene.h"

namespace lv {

void buildCamera(Scene& scene, SceneParts& parts) {
    GameObject& cam = scene.create("Main Camera");
    cam.add<Camera>().orthographicSize = 5.0f;
    cam.setLocalPosition({0.0f, 0.0f, -10.0f});
    parts.camera = &cam;
}

void buildCourse(Scene&, SceneParts&) {}

}  // namespace lv
