// The ad placements: banner, interstitial and the two rewarded videos.
#pragma once
#include "platform/Component.h"

namespace lv {

class GoogleAds : public ComponentOf<GoogleAds> {};

}  // namespace lv
