/*
 * Bursts a wall in one call: particles, the ball's bang and a shake request come first, and the
 * wall, whose place they need, is destroyed last.
 */
#include "course/WallExplosion.h"

#include "platform/Drawables.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shared/BallActions.h"
#include "shared/RunState.h"

namespace lv {

void explodeWall(GameObject& wall, GameObject* particles) {
    Scene& scene = wall.scene();
    if (particles) {
        const auto* sprite = wall.get<SpriteRenderer>();
        // A static wall's origin lies just outside the view, so its drawing's centre is preferred.
        const Vec2 centre = sprite ? sprite->bounds().centre() : wall.position().xy();
        scene.spawn(*particles, Vec3{centre, 0.0f});
    }
    if (BallActions* ball = scene.find<BallActions>()) ball->BOOM();
    runState(scene).requests().shake.raise();
    scene.destroy(wall);
}

}  // namespace lv
