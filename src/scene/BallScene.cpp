// The ball and the starting slingshot.
#include "scene/GameScene.h"

namespace lv {

void buildBall(Scene&, SceneParts&) {}

}  // namespace lv
