// The in-game screen's component: the score, the end-of-run figures and the height band.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameUI : public ComponentOf<GameUI> {
public:
    // Class-wide: the height band of the run and the screen's requests.
    static inline int height = 1;
    static inline bool changeScore = false;
    static inline bool addUp = false;
    static inline bool videoContinue = false;
};

}  // namespace lv
