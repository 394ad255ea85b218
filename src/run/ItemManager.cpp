// Loading the power-up stocks.
#include "run/ItemManager.h"

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "run/PrefKeys.h"

namespace lv {

void ItemManager::awake() {
    PrefStore& store = scene().prefs();
    amountOfDoubles = store.getInt(keys::amountOfDoubles);
    amountOfAimers = store.getInt(keys::amountOfAimers);
    amountOfSafetys = store.getInt(keys::amountOfSafetys);
    amountOfGravitys = store.getInt(keys::amountOfGravitys);
    amountOfMagnets = store.getInt(keys::amountOfMagnets);
    amountOfShields = store.getInt(keys::amountOfShields);
}

}  // namespace lv
