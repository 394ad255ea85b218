// The course slingshot template.
#include "scene/GameScene.h"

namespace lv {

void buildSlingshotTemplate(Scene& scene, SceneParts& parts) { parts.slingshotTemplate = &scene.createTemplate("Slingshot"); }

}  // namespace lv
