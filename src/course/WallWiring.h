// What the template sets on a static or a moving wall: whether it is bouncy, its bounce and what it bursts into.
#pragma once

namespace lv {

class Animator;
class GameObject;

struct WallWiring {
    bool bouncy = false;
    Animator* bounceAnimation = nullptr;       // a bouncy wall's
    GameObject* explosionParticles = nullptr;  // a particle template

    template <class V>
    void visit(V& v) {
        v.may(bounceAnimation, "bounceAnimation");
        v.may(explosionParticles, "explosionParticles");
    }
};

}  // namespace lv
