// The explosion of any wall, static or moving: both kinds go the same way once the ball has bounced off them
// too often.
#pragma once

namespace lv {

class GameObject;

// Particles at the centre of the wall's drawing (when it has a particle template), the ball's bang, a shake
// of the view, and the wall's removal at the end of the frame.
void explodeWall(GameObject& wall, GameObject* particles);

}  // namespace lv
