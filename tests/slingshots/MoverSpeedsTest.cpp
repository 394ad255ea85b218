// The speeds of what moves sideways are drawn from 30 to 100 with both ends reached: a gliding slingshot, a moving
// wall and a free spike. A range off by one at its top (never 100, or 101) is caught here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "TestWorld.h"
#include "course/MovingWallScript.h"
#include "hazards/SpikeScript.h"
#include "platform/Physics.h"
#include "shared/KeysForTools.h"
#include "slingshots/SlingshotMover.h"

namespace lv {
namespace {

TEST(MoverSpeeds, EachSpeedDrawReachesThirtyAndOneHundredAndNothingBeyond) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> add;
        std::function<int(const GameObject&)> speed;
    };
    const Case cases[] = {
        {"gliding slingshot", [](GameObject& o) { o.add<SlingshotMover>(); },
         [](const GameObject& o) { return o.get<SlingshotMover>()->speedFactor(); }},
        {"moving wall", [](GameObject& o) { o.add<MovingWallScript>(); },
         [](const GameObject& o) { return o.get<MovingWallScript>()->speed(); }},
        {"free spike", [](GameObject& o) { o.add<SpikeScript>(); },
         [](const GameObject& o) { return o.get<SpikeScript>()->speed(); }},
    };
    // 71 speeds equally likely: in 1,500 draws each end is missed with a chance under one in 10^9.
    constexpr int kDraws = 1500;
    for (const Case& c : cases) {
        test::TestWorld w(7);
        w.state().camera(KeysForTools::camera()).cameraWidth = 6.0f;
        std::vector<GameObject*> made;
        w.load([&](Scene& s) {
            for (int i = 0; i < kDraws; ++i) {
                GameObject& o = s.create(std::string(c.what));
                o.setPosition(Vec2{0.0f, 10.0f * static_cast<float>(i)});
                o.add<Body>().type = BodyType::Kinematic;
                c.add(o);
                made.push_back(&o);
            }
        });
        w.frames(1);
        int lowest = 1000, highest = -1000;
        for (const GameObject* o : made) {
            lowest = std::min(lowest, c.speed(*o));
            highest = std::max(highest, c.speed(*o));
        }
        EXPECT_EQ(lowest, 30) << c.what;
        EXPECT_EQ(highest, 100) << c.what;
    }
}

}  // namespace
}  // namespace lv
