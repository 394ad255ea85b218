// Pulls a gem toward the ball while the magnet runs: gems close enough glide onto the ball and stop there.
#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace lv {

class GemScript : public ComponentOf<GemScript> {
public:
    static constexpr float magnetReach = 6.0f;  // a gem this close or farther is left where it is
    static constexpr float magnetSpeed = 7.0f;  // units per second

    void start() override;
    void update() override;

private:
    std::uint64_t player_ = 0;  // the ball, by id
};

}  // namespace lv
