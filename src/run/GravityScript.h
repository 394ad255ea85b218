// A gravity field around a course slingshot: while the gravity power-up runs it pulls the flying ball toward the
// slingshot, and it is gone for good once the ball has reached the slingshot.
#pragma once
#include "platform/Component.h"

namespace lv {

class GameObject;
class PointEffector;

class GravityScript : public ComponentOf<GravityScript> {
public:
    // Set in the template: the field (a child, with its point force area and trigger shape).
    GameObject* gravityObject = nullptr;
    PointEffector* pointEffector = nullptr;

    void update() override;
    void onTriggerEnter(Shape& other) override;
    void remapRefs(const RefMap& m) override { m(gravityObject, pointEffector); }
};

}  // namespace lv
