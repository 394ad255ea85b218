// Loading the power-up stocks.
#include "run/ItemManager.h"

#include "platform/PrefStore.h"
#include "platform/Scene.h"
#include "shared/ClassWide.h"
#include "shared/PrefKeys.h"

namespace lv {

// Copies six stored counts over the class-wide ones, so a count changed only in memory and not
// written to the store is lost here; running in awake puts them in place before the start step.
void ItemManager::awake() {
    PrefStore& store = scene().prefs();
    classWide.items.amountOfDoubles = store.getInt(keys::amountOfDoubles);
    classWide.items.amountOfAimers = store.getInt(keys::amountOfAimers);
    classWide.items.amountOfSafetys = store.getInt(keys::amountOfSafetys);
    classWide.items.amountOfGravitys = store.getInt(keys::amountOfGravitys);
    classWide.items.amountOfMagnets = store.getInt(keys::amountOfMagnets);
    classWide.items.amountOfShields = store.getInt(keys::amountOfShields);
}

}  // namespace lv
