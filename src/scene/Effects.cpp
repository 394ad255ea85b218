/*
 * Builds burst particle templates by copying every field of a BurstLook onto a new ParticleEffect;
 * the two-colour overload calls the plain one first, then sets the start colour on the effect that
 * call has just added.
 */
#include "scene/Effects.h"

#include <utility>

#include "platform/Drawables.h"

namespace lv {

GameObject& makeBurstTemplate(Scene& scene, std::string name, const BurstLook& look) {
    GameObject& t = scene.createTemplate(std::move(name));
    auto& p = t.add<ParticleEffect>();
    p.burstCount = look.count;
    p.lifetimeMin = look.lifeMin;
    p.lifetimeMax = look.lifeMax;
    p.speedMin = look.speedMin;
    p.speedMax = look.speedMax;
    p.sizeStart = look.sizeStart;
    p.sizeEnd = look.sizeEnd;
    p.gravity = look.gravity;
    p.drag = look.drag;
    return t;
}

GameObject& makeBurstTemplate(Scene& scene, std::string name, const BurstLook& look, Colour a, Colour b) {
    GameObject& t = makeBurstTemplate(scene, std::move(name), look);
    t.get<ParticleEffect>()->setStartColourRandomBetween(a, b);
    return t;
}

}  // namespace lv
