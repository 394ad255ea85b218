// The menu's "Watch your best climb": the button shows while a best climb is kept as a replay (and the store is
// not short of saying progress is lost, whose notice stands in its place); its panel offers the three speeds and,
// opened again when a watch is refused, says why a replay that no longer plays the same cannot be shown.
#pragma once
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"

namespace lv {

class GameObject;
class Image;
class Label;
class Outline;
class AudioSource;

class BestClimbOffer : public ComponentOf<BestClimbOffer> {
public:
    GameObject* button = nullptr;       // the menu's button
    GameObject* panel = nullptr;        // the speeds
    Label* score = nullptr;             // the panel's "Score N"
    Label* notice = nullptr;            // why it cannot be watched
    std::vector<GameObject*> offering;  // its words and 1x, 2x, 4x: hidden while the notice says it cannot be watched
    AudioSource* buttonSound = nullptr;

    static constexpr int speeds[] = {1, 2, 4};

    // The speed buttons, and how one looks when its speed is the one kept from last time and when it is not.
    struct SpeedButton {
        int speed = 1;
        Image* face = nullptr;
        Outline* outline = nullptr;
        Label* words = nullptr;
    };
    struct SpeedLook {
        Colour face, outline, words;
        bool glow = false;
    };
    std::vector<SpeedButton> speedButtons;
    SpeedLook keptLook, otherLook;

    void start() override;
    void update() override;
    // Opens the panel, the speed kept from last time standing out.
    void Show();
    void Hide();
    // Watches the best climb at 1, 2 or 4 times its speed, and keeps the choice for next time.
    void Watch(int speed);
};

}  // namespace lv
