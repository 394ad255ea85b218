// The network is started with the application id the first time a scene loads; later reloads leave it be.
#include "ads/AdInitialiser.h"

#include "platform/AdNetwork.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "shared/RunState.h"

namespace lv {

void AdInitialiser::awake() {
    Services& services = scene().services();
    // A bare world has no network: the game plays without ads.
    if (runState(scene()).adStart().Initialise != 0 || !services.ads || !services.settings) return;
    services.ads->initialise(services.settings->ads.applicationId);
    runState(scene()).adStart(AdStartKey{}).Initialise = 1;
}

}  // namespace lv
