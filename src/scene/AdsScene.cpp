// The ad placements in the scene: the network's start, the banner and interstitial, and the two rewarded videos
// on the panels that offer them (each starts when its panel first shows) bound to their watch-video buttons.
#include <string>

#include "ads/AdInitialiser.h"
#include "ads/GoogleAds.h"
#include "ads/RewardsAd.h"
#include "ads/RewardsAd2.h"
#include "platform/Audio.h"
#include "platform/Handle.h"
#include "platform/Widgets.h"
#include "scene/GameScene.h"
#include "scene/Sounds.h"
#include "screens/GameUI.h"

namespace lv {

namespace {

AudioSource& addSound(Scene& scene, GameObject& owner, std::string_view name) {
    GameObject& o = scene.create(std::string(name) + " Sound", &owner);
    return o.add<AudioSource>(std::string(name));
}

// The placement sits on the object that holds the button (its panel), so it starts when the panel first shows;
// it paints the button's face (in its own colour while a video is ready) and caption.
template <class Placement>
Placement& bindWatchButton(Scene& scene, Button& button, GameObject& holder, Label* caption) {
    Placement& placement = holder.add<Placement>();
    if (Image* face = button.object().get<Image>()) {
        placement.wiring.watchButton.face = face;
        placement.wiring.watchButton.ready = face->colour;
        placement.wiring.watchButton.waiting = Colour{0.30f, 0.34f, 0.40f, 0.8f};
    }
    placement.wiring.watchButton.caption = caption;
    const Handle<Placement> handle = &placement;
    button.onPress = [handle, &scene](Button&) {
        if (Placement* p = handle.get(scene)) p->WatchVideo();
    };
    return placement;
}

}  // namespace

void buildAds(Scene& scene, SceneParts& parts) {
    GameObject& ads = scene.create("Ads");
    ads.add<AdInitialiser>();
    ads.add<GoogleAds>();
    AudioSource& invalid = addSound(scene, ads, sounds::invalid);

    if (parts.watchVideoButton && parts.endPanel) {
        RewardsAd2& placement =
            bindWatchButton<RewardsAd2>(scene, *parts.watchVideoButton, *parts.endPanel, parts.watchVideoCaption);
        placement.wiring.invalidSound =
            parts.gameUI && parts.gameUI->wiring.invalidSound ? parts.gameUI->wiring.invalidSound : &invalid;
    }
    if (parts.watchGemsVideoButton) {
        Button& button = *parts.watchGemsVideoButton;
        GameObject& holder = button.object().parent() ? *button.object().parent() : button.object();
        RewardsAd& placement = bindWatchButton<RewardsAd>(scene, button, holder, parts.watchGemsVideoCaption);
        placement.wiring.invalidSound = &invalid;
        placement.wiring.gemSound = &addSound(scene, ads, sounds::gem);
    }
}

}  // namespace lv
