// The in-game screen's component: the score, the end-of-run figures and the height band.
#pragma once
#include "platform/Component.h"

namespace lv {

class Body;

class GameUI : public ComponentOf<GameUI> {
public:
    // Class-wide: the height band of the run and the screen's requests.
    static inline int height = 1;
    static inline bool changeScore = false;
    static inline bool addUp = false;
    static inline bool videoContinue = false;

    // Each band is this many world units of climb; passing 50 x `height` raises the band by one.
    static constexpr float bandHeight = 50.0f;
    // The highest level index: from the sixth band up the course stays as hard as it gets.
    static constexpr int maxLevel = 5;

    // The level index the course and the hazard spawner read their tables with: 0 for the first band,
    // one more for each band after it, never above 5.
    static int levelIndex() { return height <= maxLevel + 1 ? height - 1 : maxLevel; }

    // The ball's body; when the scene leaves it empty it is found by the tag "Player" at start.
    Body* ball = nullptr;

    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace lv
