// The stocks of the six power-ups the player owns, loaded from the store at every scene load.
#pragma once
#include "platform/Component.h"

namespace lv {

class ItemManager : public ComponentOf<ItemManager> {
public:
    // Class-wide: units owned. Spending lowers them in memory only; they reach the store at the run's stop.
    static inline int amountOfDoubles = 0;
    static inline int amountOfAimers = 0;
    static inline int amountOfSafetys = 0;
    static inline int amountOfGravitys = 0;
    static inline int amountOfMagnets = 0;
    static inline int amountOfShields = 0;

    void awake() override;
};

}  // namespace lv
