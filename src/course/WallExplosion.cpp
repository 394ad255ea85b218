#include "course/WallExplosion.h"

#include "course/CameraMover.h"
#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "run/BallScript.h"

namespace lv {

void explodeWall(GameObject& wall, GameObject* particles) {
    Scene& scene = wall.scene();
    if (particles) {
        const auto* sprite = wall.get<SpriteRenderer>();
        const Vec2 centre = sprite ? sprite->bounds().centre() : wall.position().xy();
        scene.spawn(*particles, Vec3{centre, 0.0f});
    }
    if (BallScript* ball = scene.find<BallScript>()) ball->BOOM();
    CameraMover::shake = true;
    scene.destroy(wall);
}

}  // namespace lv
