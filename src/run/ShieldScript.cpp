// The shield ring stays upright.
#include "run/ShieldScript.h"

#include "platform/GameObject.h"

namespace lv {

void ShieldScript::update() {
    object().setRotation(0.0f);
}

}  // namespace lv
