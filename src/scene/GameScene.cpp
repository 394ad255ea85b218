// The scene layout: the order in which its parts are built is the order their components tick.
#include "scene/GameScene.h"

namespace lv {

void buildGameScene(Scene& scene) {
    SceneParts parts;
    buildCamera(scene, parts);
    buildSlingshotTemplate(scene, parts);
    buildCourse(scene, parts);
    buildBall(scene, parts);
    buildShopSlingshot(scene, parts);
    buildScreens(scene, parts);
    buildAds(scene, parts);
    buildReplayCaption(scene);
}

}  // namespace lv
