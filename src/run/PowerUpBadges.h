// The in-game list of running power-ups: one line each, with the seconds it has left, blinking through its
// last seconds; and the seconds left on the double-gems tag.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Colour.h"
#include "platform/Component.h"

namespace lv {

class Label;

class PowerUpBadges : public ComponentOf<PowerUpBadges> {
public:
    // What the scene sets: the lines, top to bottom, filled with the running power-ups in a fixed order; the
    // double-gems tag, which stands above them and shows its own seconds.
    struct Wiring {
        std::vector<Label*> lines;
        Label* doubleLabel = nullptr;

        template <class V>
        void visit(V& v) {
            v.may(lines, "lines");
            v.may(doubleLabel, "doubleLabel");
        }
    };
    Wiring wiring;

    void start() override;
    void update() override;

private:
    std::uint64_t player_ = 0;
};

}  // namespace lv
