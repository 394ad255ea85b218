// The course slingshot's catch.
#include "course/SlingshotCatch.h"

#include "course/ObjectSpawner.h"
#include "platform/GameObject.h"
#include "shared/BallActions.h"

namespace lv {

void SlingshotCatch::ballEntered(BallActions& ball, Shape& area) {
    // Only a scoring catch stops the spawner; any other result returns here and leaves the
    // slingshot moving as before.
    if (ball.catchBySlingshot(object(), area) != BallActions::Catch::Scored) return;
    if (ObjectSpawner* spawner = get<ObjectSpawner>()) spawner->stop();
}

}  // namespace lv
