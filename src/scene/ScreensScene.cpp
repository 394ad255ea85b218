// The screens: menu, in-game screen, end-of-run panel, shop.
#include "scene/GameScene.h"

namespace lv {

void buildScreens(Scene&, SceneParts&) {}

}  // namespace lv
