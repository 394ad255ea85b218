// Loads the stocks of the six power-ups the player owns from the store at every scene load.
#pragma once
#include "platform/Component.h"

namespace lv {

class ItemManager : public ComponentOf<ItemManager> {
public:
    void awake() override;
};

}  // namespace lv
