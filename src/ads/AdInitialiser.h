// Starts the ad network once per process, before any placement asks it for an ad.
#pragma once
#include "platform/Component.h"

namespace lv {

class AdInitialiser : public ComponentOf<AdInitialiser> {
public:
    // At creation: every creation step of the scene runs before any start step, where the placements request.
    void awake() override;
};

}  // namespace lv
