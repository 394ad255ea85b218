// The caption over a replay being watched: that it is a replay, at which speed, and how to stop it; once the
// replay has ended, that it has and how to leave its last picture. Hidden in a live game.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;
class Label;

class ReplayCaption : public ComponentOf<ReplayCaption> {
public:
    // What the scene sets: the caption's strip (shown while a replay is watched) and its two lines.
    struct Wiring {
        GameObject* strip = nullptr;
        Label* title = nullptr;
        Label* hint = nullptr;

        template <class V>
        void visit(V& v) {
            v.need(strip, "strip");
            v.need(title, "title");
            v.need(hint, "hint");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;

private:
    // What the caption says now: the speed it names (0: hidden) and whether the replay has ended.
    int shownSpeed_ = -1;
    bool shownEnded_ = false;
};

}  // namespace lv
