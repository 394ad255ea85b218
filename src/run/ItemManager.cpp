// Loading the power-up stocks.
#include "run/ItemManager.h"

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/RunState.h"

namespace lv {

void ItemManager::awake() {
    runState(scene()).items().load(scene().prefs());
}

}  // namespace lv
