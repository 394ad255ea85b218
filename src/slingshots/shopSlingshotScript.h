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

    int overallScore = 0;                       // the stored all-time gem total, read at creation
    GameObject* trolley = nullptr;              // the shopping trolley over the slingshot; set in the template
    const GameObject* exitSlingshot = nullptr;  // template: what the shop's catch places above the ball

    void awake() override;
    void update() override;
    void onTriggerEnter(Shape& other) override;
    // The shop's catch: the shop opens, and the slingshot to leave it by waits above the ball.
    void ballEntered(BallActions& ball, Shape& area) override;
    void remapRefs(const RefMap& m) override { m(trolley); }

    // The hide clip has ended: the slingshot goes, unless it holds the ball.
    void HideShop();
    bool holdsBall() const;

private:
    bool hiding_ = false;  // it has been told to hide
};

}  // namespace lv
