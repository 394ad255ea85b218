// A gem: the ball takes it for its worth, with its sparkle; while the magnet runs, a gem close enough glides onto
// the ball and stops there.
#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class GemScript : public ComponentOf<GemScript>, public MetByBall {
public:
    // What the template sets.
    struct Wiring {
        int worth = 1;                        // the gems the ball scores for it
        const GameObject* sparkle = nullptr;  // template: its burst when taken

        template <class V>
        void visit(V& v) {
            v.may(sparkle, "sparkle");
        }
    };
    Wiring wiring;

    static constexpr float magnetReach = 6.0f;  // a gem this close or farther is left where it is
    static constexpr float magnetSpeed = 7.0f;  // units per second

    void start() override;
    void update() override;
    void ballEntered(BallActions& ball, Shape& area) override;

private:
    std::uint64_t player_ = 0;  // the ball, by id
};

}  // namespace lv
