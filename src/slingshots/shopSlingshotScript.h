// The shop slingshot: offered only to a player who has earned enough gems, its trolley packed away when the ball
// arrives, and its going once its hide clip has ended and it no longer holds the ball.
#pragma once
#include "platform/Component.h"
#include "shared/MetByBall.h"

namespace lv {

class GameObject;

class shopSlingshotScript : public ComponentOf<shopSlingshotScript>, public MetByBall {
public:
    // A player whose gems ever earned are below this has nothing to shop with: the slingshot is not offered.
    static constexpr int offeredFromAllTimeGems = 20;

    // What the template sets.
    struct Wiring {
        GameObject* trolley = nullptr;              // the shopping trolley over the slingshot
        const GameObject* exitSlingshot = nullptr;  // template: what the shop's catch places above the ball

        template <class V>
        void visit(V& v) {
            v.may(trolley, "trolley");
            v.may(exitSlingshot, "exitSlingshot");
        }
    };
    Wiring wiring;

    void awake() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    // The shop's catch: the shop opens, and the slingshot to leave it by waits above the ball.
    void ballEntered(BallActions& ball, Shape& area) override;

    // The hide clip has ended: the slingshot goes, unless it holds the ball.
    void HideShop();
    bool holdsBall() const;

private:
    bool hiding_ = false;   // it has been told to hide
    int overallScore_ = 0;  // the stored all-time gem total, read at creation
};

}  // namespace lv
