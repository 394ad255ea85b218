// The ad placements: banner, interstitial and the two rewarded videos.
#pragma once
#include "platform/Component.h"

namespace lv {

class GoogleAds : public ComponentOf<GoogleAds> {
public:
    // Class-wide: raised at the end of a run; an interstitial may follow.
    static inline bool PlayVideo = false;
};

}  // namespace lv
