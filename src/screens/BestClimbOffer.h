// The menu's "Watch your best climb": the button shows while a best climb is kept as a replay (and the store is
// not short of saying progress is lost, whose notice stands in its place); its panel offers the three speeds and
// says why a replay that no longer plays the same cannot be shown.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;
class Label;
class AudioSource;

class BestClimbOffer : public ComponentOf<BestClimbOffer> {
public:
    struct Wiring {
        GameObject* button = nullptr;  // the menu's button
        GameObject* panel = nullptr;   // the speeds
        Label* score = nullptr;        // the panel's "Score N"
        Label* notice = nullptr;       // why it cannot be watched
        AudioSource* buttonSound = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(button, "button");
            v.may(panel, "panel");
            v.may(score, "score");
            v.may(notice, "notice");
            v.may(buttonSound, "buttonSound");
        }
    };
    Wiring wiring;

    static constexpr int speeds[] = {1, 2, 4};

    void start() override;
    void update() override;
    void Show();
    void Hide();
    // Watches the best climb at 1, 2 or 4 times its speed, and keeps the choice for next time.
    void Watch(int speed);
};

}  // namespace lv
