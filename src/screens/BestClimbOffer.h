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
    // How a speed button looks when its speed is the one kept from last time, and when it is not.
    struct SpeedLook {
        Colour face, outline, words;
        bool glow = false;
    };
    struct Wiring {
        GameObject* button = nullptr;       // the menu's button
        GameObject* panel = nullptr;        // the speeds
        Label* score = nullptr;             // the panel's "Score N"
        Label* notice = nullptr;            // why it cannot be watched
        std::vector<GameObject*> offering;  // its words and 1x, 2x, 4x: hidden while the notice says it cannot be watched
        AudioSource* buttonSound = nullptr;
        // The speed buttons' parts, in the order of `speeds`, and their two looks.
        std::vector<Image*> speedFaces;
        std::vector<Outline*> speedOutlines;
        std::vector<Label*> speedWords;
        SpeedLook keptLook, otherLook;

        template <class V>
        void visit(V& v) {
            v.may(button, "button");
            v.may(panel, "panel");
            v.may(score, "score");
            v.may(notice, "notice");
            v.may(offering, "offering");
            v.may(buttonSound, "buttonSound");
            v.may(speedFaces, "speedFaces");
            v.may(speedOutlines, "speedOutlines");
            v.may(speedWords, "speedWords");
        }
    };
    Wiring wiring;

    static constexpr int speeds[] = {1, 2, 4};

    void start() override;
    void update() override;
    // Opens the panel, the speed kept from last time standing out.
    void Show();
    void Hide();
    // Watches the best climb at 1, 2 or 4 times its speed, and keeps the choice for next time.
    void Watch(int speed);
};

}  // namespace lv
