// Turning the aimer's glow along the pull.
#include "run/AimerScript.h"

#include <cmath>

#include "platform/Drawables.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Wiring.h"

namespace lv {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// A pointer closer than this to the slingshot gives no direction worth showing.
constexpr float kNoDirection = 1e-4f;
}  // namespace

void AimerScript::start() {
    checkWired(wiring.ballSpring, "AimerScript", "ballSpring", scene().log());
}

void AimerScript::update() {
    Scene& s = scene();
    // The primary pointer, mouse or finger: nothing to aim with while it is not held (a mouse held down has no
    // touch of its own on every platform, and a finger lifted over a widget leaves none).
    const PointerState& pointer = s.input().pointer();
    const Camera* camera = s.mainCamera();
    const Body* anchor = wiring.ballSpring ? wiring.ballSpring->connectedBody.get(s) : nullptr;
    if (!pointer.held || !camera || !anchor) return;

    const Vec2 touch = camera->screenToWorld(pointer.position);
    mousePos_ = Vec3{touch, 0.0f};
    const Vec2 slingshot = anchor->position();
    const Vec2 pull = slingshot - touch;
    if (pull.length() < kNoDirection) return;
    object().setPosition(Vec3{slingshot, 0.0f});
    // The glow is laid out pointing up: turned a quarter less than the direction's angle from +x.
    object().setRotation(std::atan2(pull.y, pull.x) * kDegreesPerRadian - 90.0f);
}

}  // namespace lv
