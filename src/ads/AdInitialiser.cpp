// The network is started with the application id the first time a scene loads; later reloads leave it be.
#include "ads/AdInitialiser.h"

#include "platform/AdNetwork.h"
#include "platform/Scene.h"
#include "platform/Settings.h"
#include "shared/ClassWide.h"

namespace lv {

void AdInitialiser::awake() {
    Services& services = scene().services();
    // A bare world has no network: the game plays without ads.
    if (classWide.ads.Initialise != 0 || !services.ads || !services.settings) return;
    services.ads->initialise(services.settings->ads.applicationId);
    classWide.ads.Initialise = 1;
}

}  // namespace lv
